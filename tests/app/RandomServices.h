// The program's outside services answered at random for the random-input test: message boxes
// (any of their buttons), file dialogs (cancel, or a path in the test's own folder), the keypad
// (cancel, or a number of its range), the colour dialog, the printer's property sheet, a fake
// printer. Installed for their lifetime; each answer goes to the log.
#pragma once

#include "platform/core/ColorDialog.h"
#include "platform/core/FileDialogs.h"
#include "platform/core/NumberPad.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/PrinterBackend.h"
#include "print/dialogs/PrinterProperties.h"

#include <QDir>
#include <QStringList>

#include <functional>
#include <memory>
#include <random>
#include <utility>

namespace randomtest {

using Log = std::function<void(const QString&)>;

// Takes the place of four services at once and remembers whoever held them, so an instance has to
// live as a plain scoped object: the installed pointers and the properties callback refer to its
// address. The answers draw from the caller's generator, so an added, removed or reordered draw
// changes every later answer of a seeded run.
class RandomServices : public IPrompt, public IFileDialogs, public INumberPad, public IColorDialog {
public:
    // The Get calls run in the initialiser list, before the Set calls of the body, and so save the
    // previous services rather than this object.
    RandomServices(std::mt19937& rng, QString folder, Log log)
        : m_rng(rng), m_folder(std::move(folder)), m_log(std::move(log)),
          m_prompt(GetPrompt()), m_files(GetFileDialogs()), m_pad(GetNumberPad()), m_color(GetColorDialog())
    {
        QDir().mkpath(m_folder);
        SetPrompt(this);
        SetFileDialogs(this);
        SetNumberPad(this);
        SetColorDialog(this);
        m_properties = SetPrinterPropertiesService([this](QWidget*) {
            const BOOL ok = Chance(70);
            m_log(QStringLiteral("  properties: %1").arg(ok ? "OK" : "cancel"));
            return ok;
        });
        FakePrinterBackend::Printer a{"Office", FakePrinterBackend::StandardPapers(), 50, 600};
        FakePrinterBackend::Printer b{"Photo", FakePrinterBackend::StandardPapers(), 30, 300};
        b.borderless = true;
        // The setter hands back the backend it replaces; m_printer owns that one until the
        // destructor returns it.
        m_printer = SetPrinterBackend(std::make_unique<FakePrinterBackend>(std::vector<FakePrinterBackend::Printer>{a, b}));
    }
    ~RandomServices() override
    {
        // Everything goes back before the members die, since the properties callback still uses
        // m_rng and m_log through this.
        SetPrinterBackend(std::move(m_printer));
        SetPrinterPropertiesService(std::move(m_properties));
        SetColorDialog(m_color);
        SetNumberPad(m_pad);
        SetFileDialogs(m_files);
        SetPrompt(m_prompt);
    }

    // Texts shown in message boxes, in order.
    QStringList shown;

    int Show(const CString& text, UINT nType, const CString&) override
    {
        shown << ToQString(text);
        int answer = IDOK;
        // The mask drops icon and default-button flags: MB_YESNO | MB_ICONQUESTION is 0x24 and
        // becomes 4, MB_YESNO. A type without a case, such as MB_OK, answers IDOK.
        switch (nType & MB_TYPEMASK) {
        case MB_OKCANCEL: answer = Chance(50) ? IDOK : IDCANCEL; break;
        case MB_YESNO: answer = Chance(50) ? IDYES : IDNO; break;
        case MB_YESNOCANCEL: answer = Pick({IDYES, IDNO, IDCANCEL}); break;
        default: break;
        }
        m_log(QStringLiteral("  box \"%1\" -> %2").arg(ToQString(text).left(40).replace('\n', ' ')).arg(answer));
        return answer;
    }

    // An empty path stands for cancel throughout. A request to open is cancelled in 40% of calls,
    // gets an invented name in 18% (30% of the other 60) and a file from the folder in 42%.
    BOOL Show(const FileDialogRequest& request, CString* pPath) override
    {
        QString path;
        if (!Chance(40)) {
            if (request.bFolder) {
                path = m_folder;
            } else if (request.bSave || Chance(30)) {
                const QString ext = ToQString(request.strDefExt);
                // Below(4) leaves four names per extension, file0 to file3, so repeated saves soon
                // hit an existing file.
                path = m_folder + QStringLiteral("/file%1%2").arg(Below(4)).arg(ext.isEmpty() ? "" : "." + ext);
            } else {
                // Sorting by name ties the drawn index to the same file whatever order the disk
                // lists them in. The extension asked for is not considered.
                const QStringList files = QDir(m_folder).entryList(QDir::Files, QDir::Name);
                path = files.isEmpty() ? m_folder + "/missing.zlw" : m_folder + "/" + files[Below(files.size())];
            }
        }
        m_log(QStringLiteral("  %1 dialog -> %2").arg(request.bSave ? "save" : "open").arg(path.isEmpty() ? "cancel" : path));
        // A cancel also writes here, leaving the caller's path empty.
        if (pPath)
            *pPath = FromQString(path);
        return path.isEmpty() ? FALSE : TRUE;
    }

    CString AskNumber(int nPlaces, const CString& strCaption, const CString& strInitial, int nMin, int nMax,
                      BOOL bDecimal, BOOL* pbCancelled) override
    {
        const bool cancel = Chance(25);
        if (pbCancelled)
            *pbCancelled = cancel ? TRUE : FALSE;
        QString answer;
        if (!cancel) {
            // Limits may come in either order. Their span is counted in long long because hi - lo
            // + 1 can exceed an int; for 1 to 99 it is 99, giving 1 + (0 to 98).
            const int lo = std::min(nMin, nMax), hi = std::max(nMin, nMax);
            // Mostly a value near an end of the range, where the faults are.
            long long v = Chance(50) ? (Chance(50) ? lo : hi) : lo + (long long)(m_rng() % (unsigned long long)(hi - (long long)lo + 1));
            // Decimal limits count units of the last place: 1234 becomes "12.34" with two places
            // and "123.4" with any other nPlaces.
            if (bDecimal) {
                const int div = nPlaces == 2 ? 100 : 10;
                answer = QString::number(double(v) / div, 'f', nPlaces == 2 ? 2 : 1);
            } else {
                answer = QString::number(v);
            }
        }
        m_log(QStringLiteral("  keypad \"%1\" [%2..%3] -> %4").arg(ToQString(strCaption)).arg(nMin).arg(nMax)
                  .arg(cancel ? "cancel" : answer));
        // A cancel still returns text, chosen by caption; a caller that passed no pbCancelled has
        // only this to go by.
        if (cancel) {
            const QString c = ToQString(strCaption);
            if (c == QString::fromUtf8("コピー数") || c == QString::fromUtf8("登録番号"))
                return "0";
            if (c == QString::fromUtf8("差込項目指定"))
                return "-1";
            return strInitial;
        }
        return FromQString(answer);
    }

    // On cancel *pResult is left untouched.
    BOOL ChooseColor(COLORREF, COLORREF* pResult) override
    {
        if (Chance(30)) {
            m_log(QStringLiteral("  colour -> cancel"));
            return FALSE;
        }
        *pResult = COLORREF(m_rng() & 0xFFFFFF);
        m_log(QStringLiteral("  colour -> %1").arg(*pResult, 6, 16, QChar('0')));
        return TRUE;
    }

private:
    bool Chance(int percent) { return int(m_rng() % 100) < percent; }
    // Zero or less yields 0 without a draw, so callers that index with it must rule out an empty
    // list first.
    int Below(int n) { return n <= 0 ? 0 : int(m_rng() % unsigned(n)); }
    int Pick(std::initializer_list<int> v) { return *(v.begin() + Below(int(v.size()))); }

    std::mt19937& m_rng;
    QString m_folder;
    Log m_log;
    // These four are borrowed, not owned, and must outlive this object.
    IPrompt* m_prompt;
    IFileDialogs* m_files;
    INumberPad* m_pad;
    IColorDialog* m_color;
    std::function<BOOL(QWidget*)> m_properties;
    std::unique_ptr<PrinterBackend> m_printer;
};

} // namespace randomtest
