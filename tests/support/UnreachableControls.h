// Checks, inside a dialog's own event loop, that a user can reach the controls a test is about to
// use. When one cannot be reached the dialog is cancelled and the reason kept, and the test fails
// with it once the command that opened the dialog has returned (FAIL_IF_COVERED).
#pragma once

#include "support/ControlById.h"
#include "support/UserInput.h"

#include <QDialog>
#include <QWidget>

#include <initializer_list>
#include <string>
#include <utility>

namespace user {

inline std::string& CoveredReason()
{
    static std::string reason;
    return reason;
}

inline bool Covered(QWidget* dlg, std::initializer_list<int> ids)
{
    for (int id : ids) {
        QWidget* c = ControlById(dlg, id);
        if (const auto reach = Reachable(c, false); !reach) {
            CoveredReason() = reach.message();
            if (auto* d = qobject_cast<QDialog*>(dlg))
                d->done(0);
            return true;
        }
    }
    return false;
}

} // namespace user

#define FAIL_IF_COVERED()                                                                          \
    if (!user::CoveredReason().empty())                                                             \
    FAIL() << "covered: " << std::exchange(user::CoveredReason(), std::string())
