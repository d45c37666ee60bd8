// Command ids: the framework's standard commands that the program uses and the program's own
// commands that more than one window handles.
#pragma once

constexpr unsigned ID_FILE_NEW = 57600;
constexpr unsigned ID_FILE_OPEN = 57601;
constexpr unsigned ID_FILE_CLOSE = 57602;
constexpr unsigned ID_FILE_SAVE = 57603;
constexpr unsigned ID_FILE_SAVE_AS = 57604;
constexpr unsigned ID_FILE_PRINT_SETUP = 57606;
constexpr unsigned ID_FILE_PRINT = 57607;
constexpr unsigned ID_FILE_PRINT_PREVIEW = 57609;
constexpr unsigned ID_FILE_MRU_FILE1 = 57616;
constexpr unsigned ID_FILE_MRU_LAST = 57636;
constexpr unsigned ID_EDIT_COPY = 57634;
constexpr unsigned ID_EDIT_CUT = 57635;
constexpr unsigned ID_EDIT_PASTE = 57637;
constexpr unsigned ID_EDIT_UNDO = 57643;
constexpr unsigned ID_EDIT_REDO = 57644;
constexpr unsigned ID_APP_ABOUT = 57664;
constexpr unsigned ID_APP_EXIT = 57665;

constexpr unsigned ID_FILE_PATH_DOCUMENT = 32778;
constexpr unsigned ID_FILE_PATH_SETTINGS = 32780;
constexpr unsigned ID_FILE_HISTORY_LIST = 33081;
constexpr unsigned ID_FILE_PAGE_SETUP = 33038;      // ファイル/用紙設定
constexpr unsigned ID_POPUP_PAGE_SETUP = 33116;     // the page's pop-up menu 用紙設定
constexpr unsigned ID_VIEW_SPLIT_LINES = 33022;     // 分割線表示
constexpr unsigned ID_DROP_IMAGE_SIZE = 33032;      // ドロップ時のサイズ指定
constexpr unsigned ID_EDIT_DELETE = 32848;
constexpr unsigned ID_INSERT_IMAGE = 32863;
constexpr unsigned ID_INSERT_IMAGE_ABSOLUTE = 32866;
constexpr unsigned ID_VIEW_MESSAGE_SETTINGS = 32868;
constexpr unsigned ID_SETTINGS_OPTIONS = 33040;

// Property pages and their dialogs.
constexpr unsigned ID_SCALE_BY_RATIO = 33044;   // 枠の配置/指定量だけ変更/指定倍率に拡大・縮小

// The borderless registration (ポスター印刷 → カット不要印刷登録).
constexpr unsigned ID_CUTFREE_REGISTER_NEW = 32971;     // 新規登録
constexpr unsigned ID_CUTFREE_REGISTER_QUICK = 33073;   // 取りあえずの新規登録
constexpr unsigned ID_CUTFREE_FIX_POSITION = 32972;     // 印刷位置修正
constexpr unsigned ID_CUTFREE_FIX_SIZE = 32973;         // 用紙寸法補正値修正
constexpr unsigned ID_CUTFREE_RENAME_QUALITY = 33078;   // 印刷品質名称変更
constexpr unsigned ID_CUTFREE_RENAME_OVERFLOW = 33079;  // はみ出し量名称変更
constexpr unsigned ID_CUTFREE_RENAME_PAPER = 33077;     // 用紙識別名称変更
