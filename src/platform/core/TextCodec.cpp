/*
 * Converts text between code page 932, UTF-16 and UTF-8, and tells which encoding a run of bytes
 * can be. Conversions go through Convert with one of two shared iconv descriptors, used only while
 * g_lock is held. ToQString and FromQString try the whole text first and go character by character
 * only when that fails, to replace what does not fit. The path, message and filter functions build
 * on these two, which take g_lock themselves. Utf8Scan stands apart: it is a byte-by-byte state
 * machine without iconv.
 */
#include "platform/core/TextCodec.h"

#include "platform/core/Mbcs.h"

#include <QList>

#include <cerrno>
#include <iconv.h>
#include <mutex>
#include <string>
#include <unordered_map>

namespace {

// One iconv conversion; returns false when some input could not be converted.
bool Convert(iconv_t cd, const char* in, size_t n, std::string& out)
{
    out.clear();
    // The descriptor is shared and a failed call may leave it in mid-sequence, so each conversion
    // first puts it back to its initial state.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in);
    size_t left = n;
    char buf[4096];
    while (left > 0) {
        char* dst = buf;
        size_t room = sizeof buf;
        const size_t r = iconv(cd, &src, &left, &dst, &room);
        out.append(buf, size_t(dst - buf));
        // E2BIG only means that buf is full: its bytes are already appended and the loop goes on
        // from src. A bad sequence, or one cut off at the end, fails and leaves the text before it
        // in out.
        if (r == size_t(-1) && errno != E2BIG)
            return false;
    }
    char* dst = buf;
    size_t room = sizeof buf;
    // Without input, iconv writes out what it still holds back and returns to its initial state.
    iconv(cd, nullptr, nullptr, &dst, &room);
    out.append(buf, size_t(dst - buf));
    return true;
}

struct Converter {
    iconv_t cd;
    Converter(const char* to, const char* from) : cd(iconv_open(to, from)) {}
    ~Converter() { if (cd != iconv_t(-1)) iconv_close(cd); }
};

// Guards both descriptors below, since every iconv call changes their state. It is not recursive:
// ToQString, FromQString and IsCp932Text lock it, so none of them may be called while it is held.
std::mutex g_lock;

// Opened on the first call and kept until the program ends. UTF-16LE is named outright because
// plain UTF-16 would bring in a byte order mark; its bytes match char16_t on a little-endian
// machine.
iconv_t Cp932ToUtf16()
{
    static Converter c("UTF-16LE", "CP932");
    return c.cd;
}

iconv_t Utf16ToCp932()
{
    static Converter c("CP932", "UTF-16LE");
    return c.cd;
}

} // namespace

QString ToQString(const char* s, int nLength)
{
    if (!s || nLength <= 0)
        return QString();
    std::lock_guard<std::mutex> guard(g_lock);
    std::string u16;
    if (Convert(Cp932ToUtf16(), s, size_t(nLength), u16))
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(u16.data()), qsizetype(u16.size() / 2));
    // Character by character, so one bad byte costs one replacement character.
    QString out;
    size_t pos = 0;
    const size_t n = size_t(nLength);
    while (pos < n) {
        const int cl = mbcs::CharLength(s, n, pos);
        if (Convert(Cp932ToUtf16(), s + pos, size_t(cl), u16) && !u16.empty())
            out += QString::fromUtf16(reinterpret_cast<const char16_t*>(u16.data()), qsizetype(u16.size() / 2));
        else
            out += QChar(0xFFFD);
        pos += size_t(cl);
    }
    return out;
}

QString ToQString(const CString& s)
{
    return ToQString(s.GetString(), s.GetLength());
}

CString FromQString(const QString& s, bool* lossless)
{
    if (lossless)
        *lossless = true;
    if (s.isEmpty())
        return CString();
    std::lock_guard<std::mutex> guard(g_lock);
    std::string out;
    if (Convert(Utf16ToCp932(), reinterpret_cast<const char*>(s.utf16()), size_t(s.size()) * 2, out))
        return CString(out);
    // Per code point: what cannot be held becomes "?".
    std::string result;
    for (qsizetype i = 0; i < s.size();) {
        // A surrogate pair is two units but one character, so U+1F600 (D83D DE00) gives one "?"
        // and not two.
        qsizetype len = (s[i].isHighSurrogate() && i + 1 < s.size()) ? 2 : 1;
        if (Convert(Utf16ToCp932(), reinterpret_cast<const char*>(s.utf16() + i), size_t(len) * 2, out))
            result += out;
        else {
            result += '?';
            if (lossless)
                *lossless = false;
        }
        i += len;
    }
    return CString(result);
}

// Converts there and back and compares, because the lossless flag alone does not show a character
// that comes back as another. An empty path passes and gives an empty *pOut.
bool PathFromQString(const QString& path, CString* pOut)
{
    bool lossless = true;
    const CString s = FromQString(path, &lossless);
    if (!lossless || ToQString(s) != path)
        return false;
    if (pOut)
        *pOut = s;
    return true;
}

CString DescribeUnicode(const QString& s)
{
    CString out;
    for (qsizetype i = 0; i < s.size();) {
        const qsizetype len = (s[i].isHighSurrogate() && i + 1 < s.size()) ? 2 : 1;
        const QString one = s.mid(i, len);
        CString held;
        if (PathFromQString(one, &held)) {
            out += held;
        } else {
            CString code;
            // toUcs4 joins a surrogate pair to one code point, so D83D DE00 shows as "<U+1F600>";
            // four digits are the least, not the most.
            code.Format("<U+%04X>", unsigned(one.toUcs4().value(0)));
            out += code;
        }
        i += len;
    }
    return out;
}

// A two-byte character cut off at the end gives false, so a file must not be tested in chunks
// split at arbitrary places. Null or empty input gives true.
bool IsCp932Text(const char* p, size_t n)
{
    if (!p || n == 0)
        return true;
    std::lock_guard<std::mutex> guard(g_lock);
    std::string u16;
    return Convert(Cp932ToUtf16(), p, n, u16);
}

// The state lives in the members, so a sequence may run across two chunks. E2 82 AC takes m_nNeed
// to 2, 1 and 0; E0 9F fails at its second byte, which is below the m_lo of A0.
void Utf8Scan::Feed(const char* p, size_t n)
{
    static const unsigned char bom[3] = {0xEF, 0xBB, 0xBF};
    for (size_t i = 0; i < n; ++i, ++m_nOffset) {
        const unsigned char c = static_cast<unsigned char>(p[i]);
        // Counts only an unbroken match from the first byte of the file: after EF 41, a BF at
        // offset 2 finds m_nBomSeen still at 1 and does not count.
        if (m_nOffset < 3 && m_nBomSeen == int(m_nOffset) && c == bom[m_nOffset])
            ++m_nBomSeen;
        if (m_bBad)
            continue;
        if (m_nNeed > 0) {
            if (c < m_lo || c > m_hi) {
                m_bBad = true;
                continue;
            }
            // Only the first continuation byte can have a narrowed range; the later ones take 80
            // to BF again.
            m_lo = 0x80;
            m_hi = 0xBF;
            --m_nNeed;
            continue;
        }
        if (c < 0x80)
            continue;
        m_bNonAscii = true;
        // C0 and C1 could start only overlong forms, so they end in the last branch, with stray
        // continuation bytes and F5 to FF.
        if (c >= 0xC2 && c <= 0xDF) {
            m_nNeed = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            m_nNeed = 2;
            if (c == 0xE0)
                m_lo = 0xA0;   // no overlong forms
            else if (c == 0xED)
                m_hi = 0x9F;   // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            m_nNeed = 3;
            if (c == 0xF0)
                m_lo = 0x90;
            else if (c == 0xF4)
                m_hi = 0x8F;   // nothing past U+10FFFF
        } else {
            m_bBad = true;
        }
    }
}

// A sequence still open after the last chunk makes the text invalid. Plain ASCII and an empty file
// give false.
bool Utf8Scan::IsUtf8Text() const
{
    return !m_bBad && m_nNeed == 0 && (m_bNonAscii || StartsWithBom());
}

bool Utf8LineToCp932(const char* p, size_t n, CString* pOut, CString* pMissing)
{
    const QString text = QString::fromUtf8(p, qsizetype(n));
    bool lossless = true;
    *pOut = FromQString(text, &lossless);
    if (lossless)
        return true;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QString one = text.mid(i, len);
        bool held = true;
        FromQString(one, &held);
        if (!held) {
            CString code;
            code.Format("<U+%04X>", unsigned(one.toUcs4().value(0)));
            // *pMissing is added to and not cleared, so a caller passing the same string for many
            // lines gets each code once. The brackets keep a code from being found inside a longer
            // one.
            if (pMissing->Find(code) < 0)
                *pMissing += code;
        }
        i += len;
    }
    return false;
}

CString Utf8ToCp932(const char* utf8, bool* lossless)
{
    return FromQString(QString::fromUtf8(utf8), lossless);
}

CString J(const char* utf8)
{
    // Each literal is converted once.
    static std::mutex lock;
    static std::unordered_map<std::string, CString> cache;
    {
        std::lock_guard<std::mutex> guard(lock);
        auto it = cache.find(utf8 ? utf8 : "");
        if (it != cache.end())
            return it->second;
    }
    // Converted outside the lock, so two threads may both convert the same text; emplace then
    // keeps the first entry, and both return equal strings.
    CString converted = Utf8ToCp932(utf8 ? utf8 : "");
    std::lock_guard<std::mutex> guard(lock);
    cache.emplace(utf8 ? utf8 : "", converted);
    return converted;
}

namespace {

// Hands each character of the text (a surrogate pair is one) to fn with whether code page 932
// holds it, until fn returns false.
template <class Fn>
void ForEachCharacter(const QString& strText, Fn fn)
{
    for (int i = 0; i < strText.size(); ++i) {
        int len = 1;
        if (strText.at(i).isHighSurrogate() && i + 1 < strText.size())
            len = 2;
        const QString ch = strText.mid(i, len);
        bool lossless = true;
        FromQString(ch, &lossless);
        if (!fn(ch, lossless))
            return;
        // The loop's ++i steps over the first unit; this adds the second one of a pair.
        i += len - 1;
    }
}

} // namespace

QString FirstUnencodable(const QString& strText)
{
    QString bad;
    ForEachCharacter(strText, [&bad](const QString& ch, bool lossless) {
        if (!lossless)
            bad = ch;
        // False at the first character that does not fit ends the walk, so bad keeps that one.
        return lossless;
    });
    return bad;
}

QString RemoveUnencodable(const QString& strText)
{
    QString out;
    ForEachCharacter(strText, [&out](const QString& ch, bool lossless) {
        if (lossless)
            out += ch;
        return true;
    });
    return out;
}

CString UnencodableMessage(const QString& strChar)
{
    // The character itself cannot be written in code page 932: it is named by its code point.
    const uint code = strChar.isEmpty() ? 0 : strChar.toUcs4().value(0);
    CString s;
    s.Format("U+%04X", code);
    return J("入力できない文字（") + s + J("）が含まれているので、その文字は入力しませんでした。");
}
