// Every command a user can choose, from the program's own tables: the main menu's items, the
// toolbar's buttons that the menu does not hold, and the items of the page's pop-up menu (136)
// and of the font list's pop-up menu (140), each with where the user chooses it and its caption
// path ("ファイル / 開く"). The recent-file entries of the File menu stand for a list and are left
// out.
#pragma once

#include "resources/MenuResource.h"
#include "resources/ToolbarResource.h"

#include <QString>
#include <QStringList>

#include <ostream>
#include <set>
#include <vector>

namespace commandfamily {

enum class Where { MainMenu, Toolbar, PageMenu, FontListMenu };

struct Command {
    unsigned id;
    Where where;
    QString path;
};

inline const char* WhereName(Where w)
{
    switch (w) {
    case Where::MainMenu: return "menu";
    case Where::Toolbar: return "toolbar";
    case Where::PageMenu: return "page pop-up";
    case Where::FontListMenu: return "font list pop-up";
    }
    return "?";
}

inline void PrintTo(const Command& c, std::ostream* os)
{
    *os << WhereName(c.where) << " " << c.id << " " << c.path.toStdString();
}

// The items of one menu table with the captions of the submenus above them.
inline void AddTable(const std::vector<MenuEntry>& table, Where where, std::vector<Command>* pOut)
{
    QStringList above;
    for (const MenuEntry& e : table) {
        while (above.size() > e.depth)
            above.removeLast();
        const QString caption = QString::fromUtf8(e.caption ? e.caption : "").section('\t', 0, 0);
        if (e.id == 0) {
            if (e.caption)
                above << caption;
            continue;
        }
        if (e.id == kRecentFilePlaceholder)
            continue;
        pOut->push_back({e.id, where, (QStringList(above) << caption).join(" / ")});
    }
}

inline std::vector<Command> All()
{
    std::vector<Command> out;
    AddTable(Menu128(), Where::MainMenu, &out);
    std::set<unsigned> inMenu;
    for (const Command& c : out)
        inMenu.insert(c.id);
    for (const ToolbarButton& b : Toolbar128())
        if (b.id && !inMenu.count(b.id))
            out.push_back({b.id, Where::Toolbar, QString::fromUtf8(b.tooltip)});
    AddTable(Menu136(), Where::PageMenu, &out);
    AddTable(Menu140(), Where::FontListMenu, &out);
    return out;
}

} // namespace commandfamily
