#include "resources/ToolbarResource.h"

#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <map>

const std::vector<ToolbarButton>& Toolbar128()
{
    static const std::vector<ToolbarButton> buttons = {
        {57600, "新規ファイル"},
        {57601, "開く"},
        {57603, "保存"},
        {0, nullptr},
        {57643, "元に戻す"},
        {57644, "やり直す"},
        {0, nullptr},
        {33027, "ドラッグ範囲に一部でも含まれ、条件に合致する枠をすべて選択"},
        {32848, "削除"},
        {57634, "コピー"},
        {57637, "貼り付け"},
        {0, nullptr},
        {57607, "印刷"},
        {57664, "バージョン情報"},
        {0, nullptr},
        {33014, "選択している枠を一時的なレイアウト範囲に設定、設定中なら解除"},
        {32847, "幅と長さ一杯"},
        {32833, "幅一杯"},
        {32842, "幅一杯の1/2"},
        {32843, "幅一杯の1/3"},
        {32844, "長さ一杯"},
        {32845, "長さ一杯の1/2"},
        {32846, "長さ一杯の1/3"},
        {0, nullptr},
        {32841, "左右上下中央に移動"},
        {32834, "左端に移動"},
        {32835, "左右中央に移動"},
        {32836, "右端に移動"},
        {32837, "上端に移動"},
        {32838, "上下中央に移動"},
        {32839, "下端に移動"},
    };
    return buttons;
}

namespace {

// Short labels of the buttons: one or two characters that name the command.
const std::map<unsigned, const char*>& ButtonLabels()
{
    static const std::map<unsigned, const char*> labels = {
        {57600, "新"}, {57601, "開"}, {57603, "保"}, {57643, "戻"}, {57644, "進"}, {33027, "複"},
        {32848, "削"}, {57634, "写"}, {57637, "貼"}, {57607, "印"}, {57664, "?"},  {33014, "範"},
        {32847, "全"}, {32833, "↔"}, {32842, "½"}, {32843, "⅓"}, {32844, "↕"}, {32845, "½"},
        {32846, "⅓"}, {32841, "◎"}, {32834, "◧"}, {32835, "◫"}, {32836, "◨"}, {32837, "⬒"},
        {32838, "⊟"}, {32839, "⬓"},
    };
    return labels;
}

} // namespace

QIcon ToolbarIcon(unsigned id)
{
    const auto it = ButtonLabels().find(id);
    const QString label = QString::fromUtf8(it == ButtonLabels().end() ? "・" : it->second);
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Size buttons (width blue, length green) and move buttons (orange) are told apart by colour.
    QColor colour(40, 40, 40);
    if ((id >= 32842 && id <= 32847) || id == 32833)
        colour = (id >= 32844 && id <= 32846) ? QColor(20, 120, 40) : QColor(20, 60, 170);
    else if (id >= 32834 && id <= 32841)
        colour = QColor(200, 90, 0);
    p.setPen(colour);
    QFont f = p.font();
    f.setPixelSize(24);
    f.setBold(true);
    p.setFont(f);
    p.drawText(pm.rect(), Qt::AlignCenter, label);
    return QIcon(pm);
}
