// Menus as tables: the main menu 128, the page view's pop-up menu 136 and the font list's pop-up
// menu 140, each entry with its command id and exact caption, and the accelerators of the main
// window. Builders turn a table into Qt menus whose actions are the router's.
#pragma once

#include <vector>

class CommandRouter;
class QMenu;
class QMenuBar;

struct MenuEntry {
    int depth;            // 0 the menu bar's menus (or a pop-up's first level), 1 their items, ...
    unsigned id;          // 0: a submenu when caption is set, else a separator
    const char* caption;  // UTF-8, exact; "\t" separates the accelerator text
};

const std::vector<MenuEntry>& Menu128();
// Submenu 0 of the pop-up menus.
const std::vector<MenuEntry>& Menu136();
const std::vector<MenuEntry>& Menu140();

struct Accelerator {
    unsigned id;
    const char* keys;     // QKeySequence text, "Ctrl+N"
};
const std::vector<Accelerator>& Accelerators128();

// The first id of the recent files in the File menu: its entry stands for the list.
constexpr unsigned kRecentFilePlaceholder = 57616;

// The main menu on a menu bar; returns nothing, the actions are the router's (one per id).
void BuildMenuBar(QMenuBar* bar, const std::vector<MenuEntry>& table, CommandRouter& router);
// A pop-up menu's entries into menu (depth 0 items are its items).
void BuildPopupMenu(QMenu* menu, const std::vector<MenuEntry>& table, CommandRouter& router);
// Every command id the tables hold (main menu, pop-ups, accelerators, toolbar), each once.
std::vector<unsigned> AllCommandIds();
