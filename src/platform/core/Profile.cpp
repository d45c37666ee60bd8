#include "platform/core/Profile.h"

#include "platform/core/TextCodec.h"

#include <QSettings>

namespace profile {

const char* const kSection = "lupoka01";

namespace {

QSettings& Settings()
{
    static QSettings settings(QSettings::IniFormat, QSettings::UserScope, "Kestoravi", "Dravinel");
    return settings;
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
    return ok ? v : nDefault;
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
    Settings().sync();
    return Settings().status() == QSettings::NoError;
}

} // namespace profile
