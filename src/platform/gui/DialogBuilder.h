// Dialogs whose controls come from tables: each row gives an id, a control class, a caption and
// a rectangle in 96-dpi pixels; the builder creates the widgets, scales the rectangles to the
// screen by (v × dpi + 48) / 96 and finds them again by id.
#pragma once

#include "platform/core/Types.h"

#include <QString>

#include <map>
#include <vector>

class QWidget;

enum class ControlClass {
    PushButton,
    DefPushButton,   // the default button of the dialog
    CheckBox,
    RadioButton,     // a radio that starts a new group when its style has kGroup
    Edit,
    MultiLineEdit,
    Static,
    GroupBox,
    ComboBox,        // drop-down list; its height is the list's, the field is as high as its font needs
    EditCombo,       // editable combo (the same)
    ListBox,
    Slider,
    Spin,            // up-down arrows beside a count
    TabControl,      // a tab container; its pages are added by the owner
    Canvas,          // painted by its owner (CanvasControl)
    Swatch,          // a frame filled with a colour (ColorSwatch)
    ScrollBarH,      // horizontal scroll bar
    ScrollBarV,      // vertical scroll bar
};

struct ControlSpec {
    int id;
    ControlClass cls;
    const char* caption;   // UTF-8, exact
    int x, y, w, h;        // 96-dpi pixels
    unsigned style = 0;    // kGroup, kDisabled, kHidden, kReadOnly
};

constexpr unsigned kGroup = 0x1;
constexpr unsigned kDisabled = 0x2;
constexpr unsigned kHidden = 0x4;
constexpr unsigned kReadOnly = 0x8;

// (v × dpi + 48) / 96 with integer division, as every dialog scales its coordinates.
int ScaleForDpi(int v, int dpi);

class DialogBuilder {
public:
    DialogBuilder(QWidget* parent, int dpi) : m_parent(parent), m_dpi(dpi) {}

    // Creates the controls of the table in order (the tab order follows the table).
    void Build(const std::vector<ControlSpec>& table);
    QWidget* Create(const ControlSpec& row);

    // The control of an id, nullptr when there is none.
    QWidget* Control(int id) const;
    template <typename T>
    T* Get(int id) const { return dynamic_cast<T*>(Control(id)); }

    // Places a control at a 96-dpi rectangle (scaled).
    void Place(int id, int x, int y, int w, int h) const;
    // Moves a control out of sight: x 500 (scaled), y 0, no size. It keeps its handlers; Tab
    // passes it by until it is placed again.
    void Park(int id) const;
    // Every control id of the table, in creation order.
    const std::vector<int>& Ids() const { return m_order; }
    int Dpi() const { return m_dpi; }
    // The resolution later placements scale to (a pane learns it after its controls exist).
    void SetDpi(int dpi) { m_dpi = dpi; }

private:
    QWidget* m_parent;
    int m_dpi;
    std::map<int, QWidget*> m_controls;
    std::vector<int> m_order;
    QWidget* m_lastRadioGroupOwner = nullptr;
};

// The id a builder gave a widget; 0 for none.
int ControlId(const QWidget* w);
