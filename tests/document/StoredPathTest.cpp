/*
 * Pins down how a document's references to other files become stored text and are turned back into
 * paths. ">" stands for the document's folder and "<" with four digits for a number of levels
 * above it, while a path with nothing useful in common stays absolute. Encoding first resolves a
 * stored form against the folder it was saved under, then measures the result against the view's
 * current folder. Decoding needs just the base folder and the text. The later tests cover the
 * helpers underneath: the common folder of two paths, the split into folder and name, and the
 * change of separators between memory and file.
 */
#include "document/DravinelViewState.h"
#include "document/StoredPath.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh view, so a test may change the document folder halfway without affecting
// the others.
class StoredPaths : public ::testing::Test {
protected:
    // The target folder is not a parameter: it is read from the view at the call, so set
    // m_strDocFolder first. An empty oldBase suits paths that are already absolute.
    CString Encode(const char* path, const char* oldBase = "")
    {
        return EncodeStoredPath(1, oldBase, path, "", view);
    }
    // The default base equals the folder set in SetUp, so Encode and Decode undo each other unless
    // a test changes one of them; then the other must be given the same folder.
    CString Decode(const char* stored, const char* base = "/home/u/a/b/c/")
    {
        return DecodeStoredPath(1, TRUE, base, stored, "");
    }
    void SetUp() override { view.m_strDocFolder = "/home/u/a/b/c/"; }
    CDravinelViewState view;
};

TEST_F(StoredPaths, EncodesRelativeToTheDocumentFolder)
{
    struct Case { const char* path; const char* stored; } cases[] = {
        {"/home/u/a/b/c/img/x.jpg", ">img/x.jpg"},
        {"/home/u/a/b/c/x.jpg", ">x.jpg"},
        {"/home/u/a/x.txt", "<0002x.txt"},
        {"/home/v/y.txt", "<0004v/y.txt"},
        {"/srv/y.txt", "/srv/y.txt"},           // nothing shared
        {"/hoo/y.txt", "/hoo/y.txt"},           // only the root shared: stays absolute
        {"/home/u/a/B/c/x", "<0002B/c/x"},      // names compare byte for byte
        {"<>/home/u/a/b/c/x", "<>/home/u/a/b/c/x"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Encode(c.path), CString(c.stored)) << c.path;
}

TEST_F(StoredPaths, DecodesEveryForm)
{
    // Going up removes whole folders from the end of the base and then appends the rest:
    // "<0002x.txt" drops c/ and b/, leaving /home/u/a/ plus x.txt.
    struct Case { const char* stored; const char* path; } cases[] = {
        {"<0002x.txt", "/home/u/a/x.txt"},
        {">img/x.jpg", "/home/u/a/b/c/img/x.jpg"},
        {"<>/srv/y.txt", "/srv/y.txt"},
        {"/srv/y.txt", "/srv/y.txt"},
        {"<0004v/y.txt", "/home/v/y.txt"},
        {"<1002x.txt", "/home/u/a/x.txt"},    // the first digit is not read
        {"<0009x.txt", "/home/u/a/b/c/x.txt"}, // more levels than the folder has: kept whole
        {"<0002", "/home/u/a/"},
        // Short or non-digit "<" forms are no stored form and come back unchanged.
        {"<", "<"}, {"<12", "<12"}, {"<000", "<000"}, {"<00a2x.txt", "<00a2x.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decode(c.stored), CString(c.path)) << c.stored;
}

TEST_F(StoredPaths, DecodeModes)
{
    const CString base = "/home/u/a/b/c/";
    // With first argument 1 the fourth argument is decoded, and FALSE cuts the result after its
    // last separator.
    EXPECT_EQ(DecodeStoredPath(1, FALSE, base, ">img/x.jpg", ""), CString("/home/u/a/b/c/img/"));
    EXPECT_EQ(DecodeStoredPath(1, FALSE, base, ">x.jpg", ""), base);
    EXPECT_EQ(DecodeStoredPath(1, FALSE, base, "<0002x.jpg", ""), CString("/home/u/a/"));
    // First argument 2 decodes the fifth argument instead, and here FALSE still returns the name
    // with the folder.
    EXPECT_EQ(DecodeStoredPath(2, FALSE, base, ">a", ">img/x.jpg"), CString("/home/u/a/b/c/img/x.jpg"));
    // Any other selector, such as 3, is expected to give an empty string rather than one of the
    // two paths.
    EXPECT_EQ(DecodeStoredPath(3, TRUE, base, ">a", ">b"), CString());
}

TEST_F(StoredPaths, RoundTripKeepsInnerFoldersOfTheSameName)
{
    // Only the leading common folder is taken off, never an inner one of the same name.
    view.m_strDocFolder = "/a/c/";
    // The common folder is /a/, so one level (c) is climbed and b/a/x is kept with its inner a/.
    EXPECT_EQ(Encode("/a/b/a/x"), CString("<0001b/a/x"));
    EXPECT_EQ(Decode("<0001b/a/x", "/a/c/"), CString("/a/b/a/x"));

    view.m_strDocFolder = "/x/a/x/a/";
    // Below /x/ the base still has a/x/a/, hence three levels, although x and a both occur twice.
    EXPECT_EQ(Encode("/x/q.txt"), CString("<0003q.txt"));
    EXPECT_EQ(Decode("<0003q.txt", "/x/a/x/a/"), CString("/x/q.txt"));
    EXPECT_EQ(Encode("/x/a/x/a/x/a/p"), CString(">x/a/p"));
}

TEST_F(StoredPaths, ReencodingAfterTheDocumentMoved)
{
    // Saved under /home/u/a/b/c/, then saved again under /home/u/a/d/.
    const char* oldBase = "/home/u/a/b/c/";
    view.m_strDocFolder = "/home/u/a/d/";
    // Against the old base the text means /home/u/a/x.txt; from /home/u/a/d/ that is one level up
    // instead of two.
    EXPECT_EQ(Encode("<0002x.txt", oldBase), CString("<0001x.txt"));
    EXPECT_EQ(Decode("<0001x.txt", "/home/u/a/d/"), CString("/home/u/a/x.txt"));
    EXPECT_EQ(Encode(">img/x.jpg", oldBase), CString("<0001b/c/img/x.jpg"));
    // The "<>" form is passed through untouched, even though its path shares /home/u/a/ with the
    // new folder.
    EXPECT_EQ(Encode("<>/home/u/a/b/c/x", oldBase), CString("<>/home/u/a/b/c/x"));
    // Selector 2 encodes the fourth argument, so the empty third one plays no part.
    EXPECT_EQ(EncodeStoredPath(2, oldBase, "", ">y.jpg", view), CString("<0001b/c/y.jpg"));
    // An untitled document has no folder: everything stays absolute.
    view.m_strDocFolder = "";
    EXPECT_EQ(Encode(">img/x.jpg", oldBase), CString("/home/u/a/b/c/img/x.jpg"));
}

TEST(CommonFolder, LevelsRootAndNetworkPaths)
{
    // The result ends at a separator, not at the last equal byte: /home/u/ab/x and /home/u/ac/x
    // agree up to "a", yet share just /home/u/.
    struct Case { const char* a; const char* b; const char* common; } cases[] = {
        {"/home/u/a/", "/home/u/a/x.txt", "/home/u/a/"},
        {"/home/u/x", "/home/v/x", "/home/"},
        {"/home/u/ab/x", "/home/u/ac/x", "/home/u/"},
        {"/home/u/a/b", "/home/u/a/b/c/", "/home/u/a/"},   // b is a file in /home/u/a/
        {"/home/x", "/hoo/x", ""},                         // only the root
        {"/Home/x", "/home/x", ""},
        {"/home/U/x", "/home/u/x", "/home/"},
        {"//srv/share/a/x", "//srv/share/b/y", "//srv/share/"},
        {"//srv1/share/x", "//srv2/share/x", ""},
        {"x.txt", "x.txt", ""},
        {"", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetCommonFolder(c.a, c.b), CString(c.common)) << c.a << " " << c.b;
}

TEST(CommonFolder, NetworkPathsEncodeBelowTheShare)
{
    CDravinelViewState view;
    view.m_strDocFolder = "//srv/share/b/";
    // The share plays the part of the root: b is climbed and a/x.txt remains, while another server
    // leaves the path absolute.
    EXPECT_EQ(EncodeStoredPath(1, "", "//srv/share/a/x.txt", "", view), CString("<0001a/x.txt"));
    EXPECT_EQ(DecodeStoredPath(1, TRUE, "//srv/share/b/", "<0001a/x.txt", ""),
              CString("//srv/share/a/x.txt"));
    EXPECT_EQ(EncodeStoredPath(1, "", "//other/share/x.txt", "", view), CString("//other/share/x.txt"));
}

TEST(PathParts, FolderAndName)
{
    // A marker counts as the folder but also stays in the name when no separator follows, so
    // joining both parts does not give back such a path.
    struct Case { const char* path; const char* folder; const char* name; } cases[] = {
        {"/a/b.jpg", "/a/", "b.jpg"},
        {"b.jpg", "", "b.jpg"},
        {"/a/", "/a/", ""},
        {"", "", ""},
        {">x.jpg", ">", ">x.jpg"},
        {"<0003x.jpg", "<0003", "<0003x.jpg"},
        {"<>x.jpg", "<>", "<>x.jpg"},
        {">img/x.jpg", ">img/", "x.jpg"},
        {"<12", "<12", "<12"},     // a short form gives what it has, nothing beyond
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitPathPart(c.path, FALSE), CString(c.folder)) << c.path;
        EXPECT_EQ(SplitPathPart(c.path, TRUE), CString(c.name)) << c.path;
    }
}

TEST(PathParts, BackslashesOfFilesBecomeSeparators)
{
    EXPECT_EQ(StoredPathFromFile("<0002sub\\x.txt"), CString("<0002sub/x.txt"));
    EXPECT_EQ(StoredPathFromFile(">a\\b\\c"), CString(">a/b/c"));
    const CString hyo = J("表"); // 0x95 0x5C
    EXPECT_EQ(StoredPathFromFile(">" + hyo + "\\x"), ">" + hyo + "/x");
    // Two such characters in a row hold two 0x5C bytes and no separator, so a plain byte
    // replacement would damage both.
    EXPECT_EQ(StoredPathFromFile(">" + hyo + hyo), ">" + hyo + hyo);
}

TEST(PathParts, SeparatorsAreWrittenAsBackslashesAndReadEitherWay)
{
    const CString hyo = J("表"); // 0x95 0x5C: its trail byte is no separator either way
    const CString so = J("ソ");  // 0x83 0x5C
    struct Case { CString memory; CString file; } cases[] = {
        {">a/b/c.zxt", ">a\\b\\c.zxt"},
        {"<0002" + hyo + "/" + so + ".png", "<0002" + hyo + "\\" + so + ".png"},
        {"/srv/" + hyo + so + "/", "\\srv\\" + hyo + so + "\\"},
        {"<>/data/x.txt", "<>\\data\\x.txt"},
        {"photo.png", "photo.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoredPathToFile(c.memory), c.file) << c.memory.GetString();
        EXPECT_EQ(StoredPathFromFile(c.file), c.memory) << c.memory.GetString();
        // Files of earlier versions hold "/": they read the same.
        EXPECT_EQ(StoredPathFromFile(c.memory), c.memory) << c.memory.GetString();
        // A backslash that belongs to a name would be read back as a separator, so paths that must
        // survive the round trip may not contain one.
        EXPECT_FALSE(HasOwnBackslash(c.memory)) << c.memory.GetString();
    }
    EXPECT_TRUE(HasOwnBackslash("/home/a\\b/x.png"));
    // The first 0x5C is a trail byte and the second a real backslash; the scan has to step over
    // whole characters to tell them apart.
    EXPECT_TRUE(HasOwnBackslash(hyo + "\\"));
}

} // namespace
