#include "platform/core/Profile.h"

#include "platform/core/SettingsFile.h"
#include "platform/core/TextCodec.h"

#include <QEvent>
#include <QSettings>
#include <QStandardPaths>

#include <cstring>
#include <vector>

namespace profile {

const char* const kSection = "lupoka01";

namespace {

// The settings object writes only through Flush, which checks the file's names first: its own
// deferred write (posted after each change) goes through Flush too, and it is never destroyed,
// since its destructor would write without that check.
class CheckedSettings : public QSettings {
public:
    using QSettings::QSettings;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::UpdateRequest) {
            Flush();
            return true;
        }
        return QSettings::event(e);
    }
};

QString ConfigFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString OwnFile()
{
    return ConfigFolder() + "/Kestoravi/Dravinel.ini";
}

QString OrganisationFile()
{
    return ConfigFolder() + "/Kestoravi.ini";
}

// The organisation's file is read by the object (it is re-read at every write).
bool g_readsOrganisation = false;

QSettings* OpenSettings()
{
    // The files the settings object reads first: this program's and the organisation's.
    const QString own = OwnFile();
    g_readsOrganisation = false;
    if (!settingsfile::MayRead(own)) {
        // Such a profile cannot be read: the program runs on its defaults, and as no file can
        // stand below that name, every write fails and is told as a profile not written.
        return new CheckedSettings(own + "/unusable.ini", QSettings::IniFormat);
    }
    // The organisation's file only adds defaults: without it when it is no file.
    if (!settingsfile::MayRead(OrganisationFile()))
        return new CheckedSettings(own, QSettings::IniFormat);
    g_readsOrganisation = true;
    return new CheckedSettings(QSettings::IniFormat, QSettings::UserScope, "Kestoravi", "Dravinel");
}

// At the end of the program what is still pending is written, with the same checks.
struct FlushAtExit {
    ~FlushAtExit() { Flush(); }
};

QSettings*& TheSettings()
{
    static QSettings* settings = OpenSettings();
    static FlushAtExit flushAtExit;
    return settings;
}

QSettings& Settings()
{
    return *TheSettings();
}

// The values a key of "lupoka01" may hold. Lengths are in 1/600 inch unless said otherwise;
// every range is far wider than the program itself ever writes, and narrow enough that sums and
// differences of the values stay within an int.
struct IntRangeEntry {
    const char* key;
    int min;
    int max;
};
constexpr int kLength = 1000000;       // 1/600 inch: about 42 m
constexpr int kWord = 99999999;        // packed decimal words of eight digits
const IntRangeEntry kIntRanges[] = {
    // Window place and size (pixels).
    {"left", -100000, 100000},
    {"top", -100000, 100000},
    {"width", 1, 100000},
    {"height", 1, 100000},
    // Document limits: at least what the limit dialog allows as its lowest.
    {"seigen", 100, 1000000},
    {"moji_jougen", 1500, 100000000},
    {"renketu", 16, 999},
    // Decoded image memory of the page drawing, MB (up to 1 TB).
    {"GazouMemoriSeigen", 1, 1048576},
    // Option and message words, the notice state and the recorded program version.
    {"yajirusi", 0, kWord},
    {"op_1", 0, kWord},
    {"op_2", 0, kWord},
    {"stet", 0, kWord},
    {"Version", 0, 99999},
    // Paper and layout defaults.
    {"ReiautoWakuTop", -kLength, kLength},
    {"ReiautoWakuBottom", -kLength, kLength},
    {"ReiautoWakuLeft", -kLength, kLength},
    {"ReiautoWakuRight", -kLength, kLength},
    {"InsatuSyukusyakuRitu", 1, 40000},   // 1/100 %; values below 4001 of old versions are converted
    {"InsatuTeikeiSyukusyaku", -13, 13},
    {"InsatuCyouseiTop", -kLength, kLength},
    {"InsatuCyouseiLeft", -kLength, kLength},
    {"PaperSize", 1, 99999999},
    {"PaperWidth", 1, kLength},
    {"PaperLength", 1, kLength},
    {"PaperOrientation", 1, 2},
    // Cards on a sheet.
    {"CardRetuSuu", 1, 999},
    {"CardGyouSuu", 1, 999},
    {"CardWidth", 0, kLength},
    {"CardLength", 0, kLength},
    {"CardKaisiLeft", -kLength, kLength},
    {"CardKaisiTop", -kLength, kLength},
    {"CardYohakuRight", -kLength, kLength},
    {"CardYohakuBottom", -kLength, kLength},
    // Label tape: its length in 0.1 mm and its packed maker and tape code.
    {"Rbtppl", 1, 100000},
    {"Rbtpps", 0, 999999999},
};

const IntRangeEntry* RangeOf(const char* key)
{
    for (const IntRangeEntry& e : kIntRanges)
        if (std::strcmp(e.key, key) == 0)
            return &e;
    return nullptr;
}

QString KeyOf(const char* key, const char* section)
{
    return QString::fromLatin1(section ? section : kSection) + '/' + QString::fromUtf8(key);
}

} // namespace

int GetInt(const char* key, int nDefault, const char* section)
{
    bool ok = false;
    const int v = Settings().value(KeyOf(key, section), nDefault).toInt(&ok);
    if (!ok)
        return nDefault;
    if (section == nullptr || std::strcmp(section, kSection) == 0)
        if (const IntRangeEntry* r = RangeOf(key))
            if (v < r->min || v > r->max)
                return nDefault;
    return v;
}

bool IntRange(const char* key, int* pMin, int* pMax)
{
    const IntRangeEntry* r = RangeOf(key);
    if (!r)
        return false;
    *pMin = r->min;
    *pMax = r->max;
    return true;
}

CStringArray RangedIntKeys()
{
    CStringArray keys;
    for (const IntRangeEntry& e : kIntRanges)
        keys.Add(e.key);
    return keys;
}

bool WriteInt(const char* key, int nValue, const char* section)
{
    Settings().setValue(KeyOf(key, section), nValue);
    return Settings().status() == QSettings::NoError;
}

CString GetString(const char* key, const CString& strDefault, const char* section)
{
    const QVariant v = Settings().value(KeyOf(key, section));
    if (!v.isValid())
        return strDefault;
    return FromQString(v.toString());
}

bool WriteString(const char* key, const CString& value, const char* section)
{
    Settings().setValue(KeyOf(key, section), ToQString(value));
    return Settings().status() == QSettings::NoError;
}

bool GetPath(const char* key, CString* pOut, QString* pRaw, const char* section)
{
    const QString raw = Settings().value(KeyOf(key, section)).toString();
    if (pRaw)
        *pRaw = raw;
    CString path;
    const bool exact = PathFromQString(raw, &path);
    if (pOut)
        *pOut = exact ? path : CString();
    return exact;
}

bool Flush()
{
    // The names are checked at every write, not only when the object was made: a pipe, a device,
    // a folder or a link to any of them put there since is never written, nor read, and a lock
    // that cannot be taken soon leaves the settings not stored instead of holding the program.
    if (!settingsfile::MaySync(Settings().fileName()))
        return false;
    const bool organisationGone = g_readsOrganisation && !settingsfile::MayRead(OrganisationFile());
    // QSettings keeps the first error it met for good, so after one failed write every later one
    // would look failed too. A new object over the same file starts clean; it is made before the
    // old one goes, so the values not yet written, which the objects of one file share, stay.
    if (Settings().status() != QSettings::NoError || organisationGone) {
        QSettings* old = TheSettings();
        TheSettings() = OpenSettings();
        // An object that reads an organisation's file that became a pipe would wait on it in
        // its last write: it is kept as it is.
        static std::vector<QSettings*> kept;
        if (organisationGone)
            kept.push_back(old);
        else
            delete old;
    }
    Settings().sync();
    return Settings().status() == QSettings::NoError;
}

CString NotStoredMessage()
{
    return J("設定を記憶できませんでした。\n"
             "ディスクの空き容量が足りないか、設定ファイルに書き込めません。\n"
             "記憶されている設定は変わっていません。");
}

} // namespace profile
