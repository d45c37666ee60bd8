#include "view/PageFailureMessage.h"

#include "platform/core/TextCodec.h"

CString PageFailureText(const PageMessage& message, const QString& target, PageFailure why)
{
    CString text = message.strHeader;
    if (why == PageFailure::Refused)
        return text;
    if (!target.isEmpty())
        text += "\n" + FromQString(target);
    switch (why) {
    case PageFailure::Missing:
        text += J("\nこのファイルがありません。");
        break;
    case PageFailure::NoOpener:
        text += J("\nファイルを開くプログラム（xdg-open）が見つからないか、起動できません。"
                  "\nxdg-utils をインストールして下さい。");
        break;
    default:
        if (!message.strAdvice.IsEmpty())
            text += "\n" + message.strAdvice;
        break;
    }
    // Only for a file that is not there: an opener that is missing or fails would fail the
    // online help the same way.
    if (message.bOfferOnline && why == PageFailure::Missing)
        text += J("\nオンラインヘルプを選択して下さい。");
    return text;
}
