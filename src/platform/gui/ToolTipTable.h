// Tool tips of a dialog or page from a table of control ids and texts: a control shows its
// text only while the owner says tips are on (a page: while a frame is selected); an id
// without an entry shows none.
#pragma once

#include "platform/core/CString.h"

#include <QObject>

#include <functional>
#include <map>
#include <vector>

class DialogBuilder;

struct ToolTipEntry {
    int id;
    const char* text;   // UTF-8, exact
};

class ToolTipTable : public QObject {
public:
    // Watches every control of the table that the builder knows.
    ToolTipTable(const DialogBuilder& b, const std::vector<ToolTipEntry>& table,
                 std::function<bool()> active, QObject* parent = nullptr);

    // The table's text of a control ("" without an entry).
    CString TextFor(int id) const;
    // What a tool-tip request of control id gets now: its text while tips are on, else "".
    CString TipFor(int id) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::map<int, CString> m_texts;
    std::function<bool()> m_active;
};
