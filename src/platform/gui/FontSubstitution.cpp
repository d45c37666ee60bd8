/*
 * Finds the installed families that draw a named face, and collects the face names offered in font
 * lists. A face is looked up in the table of Windows faces, then under its own name, and a Mincho
 * or Gothic chain completes the result. Candidates pass through Installed, whose answers are
 * cached behind one mutex in a state shared by the whole process. A font change reported by Qt
 * empties that cache and raises the generation, so a caller that kept the older number can tell
 * its fonts are out of date.
 */
#include "platform/gui/FontSubstitution.h"

#include "platform/core/TextCodec.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>

#include <atomic>

namespace {

struct Substitute {
    const char* face;          // UTF-8
    const char* families[3];   // installed stand-ins, best first
};

// Names are compared whole and with case, so each spelling of a face needs its own row; unused
// family slots are null.
const Substitute kTable[] = {
    {"ＭＳ 明朝", {"IPAMincho", "Noto Serif CJK JP", nullptr}},
    {"ＭＳ ゴシック", {"IPAGothic", "Noto Sans Mono CJK JP", "Noto Sans CJK JP"}},
    {"ＭＳ Ｐ明朝", {"IPAPMincho", "Noto Serif CJK JP", nullptr}},
    {"ＭＳ Ｐゴシック", {"IPAPGothic", "Noto Sans CJK JP", nullptr}},
    {"MS Shell Dlg", {"IPAPGothic", "Noto Sans CJK JP", nullptr}},
    {"MS Shell Dlg 2", {"IPAPGothic", "Noto Sans CJK JP", nullptr}},
    {"MS UI Gothic", {"IPAPGothic", "Noto Sans CJK JP", nullptr}},
    {"MS Mincho", {"IPAMincho", "Noto Serif CJK JP", nullptr}},
    {"MS Gothic", {"IPAGothic", "Noto Sans Mono CJK JP", "Noto Sans CJK JP"}},
    {"MS PMincho", {"IPAPMincho", "Noto Serif CJK JP", nullptr}},
    {"MS PGothic", {"IPAPGothic", "Noto Sans CJK JP", nullptr}},
};

const char* const kMinchoChain[] = {"IPAMincho", "Noto Serif CJK JP", "IPAGothic", "Noto Sans CJK JP"};
const char* const kGothicChain[] = {"IPAGothic", "Noto Sans CJK JP", "IPAMincho", "Noto Serif CJK JP"};

// The installed families asked about, and the generation of that knowledge.
struct Families {
    QMutex mutex;
    QHash<QString, bool> known;
    // Atomic because FontSubstitutionGeneration reads it without taking the mutex.
    std::atomic<int> generation{0};
    bool watching = false;
};

Families& TheFamilies()
{
    static Families families;
    return families;
}

// Caches "not installed" as well as "installed", so a missing family costs one database query per
// generation. The mutex is held throughout and is not recursive: RefreshFontSubstitution takes it
// too and must not be called from in here.
bool Installed(const QString& family)
{
    Families& f = TheFamilies();
    QMutexLocker lock(&f.mutex);
    // Before the application object exists there is nothing to connect to; the flag then stays
    // false and a later call tries again.
    if (!f.watching && qGuiApp) {
        // Fonts added to or removed from the application change what the faces stand for.
        f.watching = true;
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [] { RefreshFontSubstitution(); });
    }
    auto it = f.known.constFind(family);
    if (it != f.known.constEnd())
        return it.value();
    const bool has = QFontDatabase::hasFamily(family);
    f.known.insert(family, has);
    return has;
}

// Judges by the name alone: "Noto Serif CJK JP" leads to the Mincho chain, "MS Gothic" to the
// Gothic one.
bool LooksSerif(const QString& face)
{
    return face.contains(QStringLiteral("明朝")) || face.contains(QLatin1String("Mincho"), Qt::CaseInsensitive)
        || face.contains(QLatin1String("Serif"), Qt::CaseInsensitive)
        || face.contains(QLatin1String("Times"), Qt::CaseInsensitive)
        || face.contains(QStringLiteral("明")) || face.contains(QLatin1String("Ming"), Qt::CaseInsensitive);
}

// A family already in the list keeps its earlier place, so the best-first order survives when a
// chain names it again.
void AppendIfInstalled(QStringList* out, const QString& family)
{
    if (!family.isEmpty() && !out->contains(family) && Installed(family))
        out->append(family);
}

QString StripVertical(const QString& face)
{
    return face.startsWith(QLatin1Char('@')) ? face.mid(1) : face;
}

} // namespace

int FontSubstitutionGeneration()
{
    return TheFamilies().generation.load();
}

void RefreshFontSubstitution()
{
    Families& f = TheFamilies();
    QMutexLocker lock(&f.mutex);
    // Cleared before the generation rises, so whoever sees the new number also gets fresh answers.
    f.known.clear();
    ++f.generation;
}

bool IsWindowsFace(const QString& rawFace)
{
    const QString face = StripVertical(rawFace).trimmed();
    for (const Substitute& s : kTable)
        if (face == QString::fromUtf8(s.face))
            return true;
    return false;
}

QString JapaneseFallbackFamily(const QString& face)
{
    const auto& chain = LooksSerif(StripVertical(face)) ? kMinchoChain : kGothicChain;
    for (const char* family : chain)
        if (Installed(QString::fromUtf8(family)))
            return QString::fromUtf8(family);
    // Empty when no family of the chain is installed; callers must expect that.
    return QString();
}

QStringList SubstituteFace(const QString& rawFace)
{
    const QString face = StripVertical(rawFace).trimmed();
    QStringList out;
    for (const Substitute& s : kTable) {
        if (face == QString::fromUtf8(s.face)) {
            for (const char* family : s.families)
                if (family)
                    AppendIfInstalled(&out, QString::fromUtf8(family));
            break;
        }
    }
    if (out.isEmpty())
        AppendIfInstalled(&out, face);
    // With just IPAGothic and Noto Sans CJK JP installed, "ＭＳ ゴシック" already has both from the
    // table, and the chain adds nothing. The list is empty only if neither the face nor any chain
    // family is installed.
    const auto& chain = LooksSerif(face) ? kMinchoChain : kGothicChain;
    for (const char* family : chain)
        AppendIfInstalled(&out, QString::fromUtf8(family));
    return out;
}

QStringList SubstituteFace(const CString& strFace)
{
    return SubstituteFace(ToQString(strFace));
}

bool IsVerticalFace(const CString& strFace)
{
    return !strFace.IsEmpty() && strFace[0] == '@';
}

CStringArray EnumFontFaceNames(bool bJapaneseOnly, bool bVertical)
{
    CStringArray names;
    QStringList seen;
    auto add = [&](const QString& face, bool japanese) {
        if (seen.contains(face))
            return;
        // A name that does not survive the conversion would no longer match its family when read
        // back, so it is dropped before it is recorded as seen.
        bool lossless = true;
        const CString s = FromQString(face, &lossless);
        if (!lossless || s.IsEmpty())
            return;
        seen.append(face);
        names.Add(s);
        if (bVertical && japanese)
            names.Add(CString("@") + s);
    };
    // The table goes first, so a Windows face that is really installed is not listed a second time
    // below. The full-width "ＭＳ" does not match the ASCII prefix tested here.
    for (const Substitute& s : kTable) {
        const QString face = QString::fromUtf8(s.face);
        // Only the Japanese-named faces stand in the lists; the ASCII aliases are for reading.
        if (face.startsWith(QLatin1String("MS ")) && face != QLatin1String("MS UI Gothic")
            && face != QLatin1String("MS Shell Dlg"))
            continue;
        if (Installed(QString::fromUtf8(s.families[0])) || (s.families[1] && Installed(QString::fromUtf8(s.families[1]))))
            add(face, true);
    }
    // Fetched even when all families are wanted, because it also decides which of them get an "@"
    // form.
    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    const QStringList families = bJapaneseOnly ? japanese : QFontDatabase::families();
    for (const QString& family : families)
        if (!QFontDatabase::isPrivateFamily(family))
            add(family, japanese.contains(family));
    return names;
}
