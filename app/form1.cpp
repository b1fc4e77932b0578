// TForm1's controls: bounds, captions, colours and fonts, and the events bound
// to handlers; the keyboard is in form1_keyboard.cpp, Save and Copy output in
// form1_output.cpp. Every control sits at fixed pixel bounds on Panel1; only
// Panel1 and the attribution line follow the window's size, which cannot
// shrink below the layout. RunProgress and StopBtn share the band below
// OpsGrp and CodeGrp, left of DoItBtn, which is empty while they are hidden
// at rest.
#include "app/form1.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

#include "app/attribution.h"
#include "app/click_label.h"
#include "app/compare_opener.h"
#include "app/platform_hooks.h"
#include "app/radio_group.h"
#include "app/work_progress.h"
#include "app/wrap_check_box.h"

namespace app {
namespace {

// The size the window opens at and also the smallest it can take. At 560 rows the attribution line
// uses 21 and leaves Panel1 539, enough for the lowest buttons, which end at 492 + 25 = 517.
constexpr int ClientWidth = 969;
constexpr int ClientHeight = 560;
constexpr int AttributionHeight = 21;
const QColor LightGreen(128, 255, 128);
// CodeGrp held two items in 65 pixels, about 20 each; its third item adds
// 18, which leaves two free rows between the group and the buttons along
// the bottom (DoItBtn, and StopBtn while work is under way).
constexpr int CodeGroupTop = 407;
constexpr int CodeGroupHeight = 83;
constexpr int BottomButtonsTop = 492;
// 407 + 83 + 2 = 492. Changing the group's top or height without moving the buttons stops the
// build instead of letting them overlap.
static_assert(CodeGroupTop + CodeGroupHeight + 2 == BottomButtonsTop);

// Sized in pixels, not points, so that text keeps its proportion to the fixed pixel bounds
// whatever the screen's resolution.
QFont ArialFont(int pixelHeight) {
    QFont font;
    // Liberation Sans has Arial's metrics, for systems without Arial.
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    font.setPixelSize(pixelHeight);
    return font;
}

// Changes only the Window role, in a copy of the widget's own palette. A child widget does not
// paint its background by default, so without the auto fill the colour would not show.
void FillBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// Hands back the same pointer with its full type, so a control is created, named, placed and
// stored in its field in one expression. The bounds are relative to the parent given at
// construction.
template <typename Control>
Control* Place(Control* control, const char* name, int left, int top, int width, int height) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(left, top, width, height);
    return control;
}

// The length limit goes up before the text goes in, since setText cuts to the limit in force.
// Read-only blocks typing alone: the handlers still fill Edit3 and SelectedTxt through setText.
QLineEdit* NewEdit(QWidget* parent, const QString& text, bool readOnly) {
    auto* edit = new QLineEdit(parent);
    // No length limit: a QLineEdit would cut its text at 32767 characters.
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setText(text);
    edit->setReadOnly(readOnly);
    return edit;
}

// The label is in no layout, so it must be sized to its caption here. adjustSize measures with the
// font inherited from the parent, which therefore has to be set before the label is made.
QLabel* NewLabel(QWidget* parent, const QString& text, const char* name, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->adjustSize();
    label->move(left, top);
    return label;
}

}  // namespace

// The order matters: the control fields have no initial value, so nothing may use them before the
// two build steps have run. Events are wired after building, so the texts set while building reach
// no handler; Edit1 gets its text before SourceGrp, which Edit1Change reads, exists.
TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Baselore"));
    setFont(ArialFont(11));
    FillBackground(this, palette().color(QPalette::Button));
    resize(ClientWidth, ClientHeight);
    // Controls sit at fixed bounds: a smaller window would cut them off.
    setMinimumSize(ClientWidth, ClientHeight);
    BuildControls();
    BuildOutputControls();
    SetTabOrder();
    WireEvents();
    WireKeyboard();
    AddCompareRoutines(*this);
}

void TForm1::BuildControls() {
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // Replaces the window's 11 pixel font for everything on the panel, and comes before any child
    // is made so that NewLabel measures captions at 13 pixels.
    Panel1->setFont(ArialFont(13));

    StaticText1 = new TClickLabel(QString::fromLatin1(AttributionText), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setFixedHeight(AttributionHeight);
    StaticText1->setAlignment(Qt::AlignCenter);
    QFont linkFont = ArialFont(15);
    linkFont.setUnderline(true);
    StaticText1->setFont(linkFont);
    QPalette linkPalette = StaticText1->palette();
    linkPalette.setColor(QPalette::WindowText, Qt::blue);
    StaticText1->setPalette(linkPalette);

    auto* client = new QVBoxLayout(this);
    client->setContentsMargins(0, 0, 0, 0);
    client->setSpacing(0);
    // The stretch of 1 gives Panel1 all the spare height, while the attribution line keeps its
    // fixed 21 rows. The panel's children are in no layout and stay where Place put them.
    client->addWidget(Panel1, 1);
    client->addWidget(StaticText1);

    QWidget* panel = Panel1;
    Edit1 = Place(NewEdit(panel, "1234567890", false), "Edit1", 363, 16, 390, 24);
    ToBase1Grp = Place(NewBaseGroup("Output Base (OB1", TBaseItem::Base16, panel), "ToBase1Grp",
                       72, 257, 281, 49);
    Memo1 = Place(new QPlainTextEdit(panel), "Memo1", 432, 213, 321, 164);
    // A bar that is always there keeps the text width constant; one appearing as the report grows
    // would narrow the view and wrap every line anew. With wrapping at the widget's width, no
    // horizontal bar is needed.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    FromBaseGrp = Place(NewBaseGroup("Input Base (IB1)", TBaseItem::Base10, panel), "FromBaseGrp",
                        64, 202, 281, 49);
    ToBase2Grp = Place(NewBaseGroup("Output Base 2 (OB2)", TBaseItem::Base16, panel), "ToBase2Grp",
                       72, 312, 281, 49);
    Edit2 = Place(NewEdit(panel, "1000", false), "Edit2", 259, 62, 81, 24);
    OpsGrp = Place(NewItemGroup("Test choices", 1,
                                {"From Input (IB1) to Output 1 (OB1)",
                                 "From Input (IB1) to Output 1 (OB1) then to Output 2 (OB2)"},
                                TOpsItem::OneStep, panel),
                   "OpsGrp", 16, 406, 409, 66);
    FillBackground(OpsGrp, LightGreen);
    ValidateBox = Place(
        new TWrapCheckBox("Validate result by converting Result back to Input base", panel),
        "ValidateBox", 733, 383, 196, 59);
    ValidateBox->SetChecked(true);
    FillBackground(ValidateBox, LightGreen);
    MakeRandomBtn = Place(new QPushButton("Make Base 10 Random of size", panel), "MakeRandomBtn",
                          64, 62, 189, 25);
    SourceGrp = Place(NewItemGroup("Select soure to convert", 3,
                                   {"User Input", "Current Random", "Current Output"},
                                   TSourceItem::UserInput, panel),
                      "SourceGrp", 64, 93, 620, 41);
    FillBackground(SourceGrp, LightGreen);
    Edit3 = Place(NewEdit(panel, "1234567890", true), "Edit3", 363, 60, 390, 24);
    // Starts with the same literal as Edit1 because the source starts at User Input and no signal
    // is connected yet to copy the text across.
    SelectedTxt = Place(NewEdit(panel, "1234567890", true), "SelectedTxt", 173, 140, 548, 24);
    DoItBtn = Place(new QPushButton("DoIt!", panel), "DoItBtn", 678, BottomButtonsTop, 75, 25);
    CodeGrp = Place(NewItemGroup("Code to test", 1,
                                 {"Test ConvertToBase function ", "ConvertBase TBigInteger method  ",
                                  "Fast divide-and-conquer routine"},
                                 TCodeItem::Function, panel),
                    "CodeGrp", 448, CodeGroupTop, 263, CodeGroupHeight);
    FillBackground(CodeGrp, LightGreen);
    Memo2 = Place(new QPlainTextEdit(panel), "Memo2", 776, 19, 185, 115);
    Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Each piece becomes a paragraph of its own, which fixes the line breaks; the first fills the
    // empty document, so no blank line leads.
    for (const char* line : {"Note: User input is limited to ", "50 characters.  Other inputs ",
                             "or outputs may be up ", "1,000,000 characters but only ",
                             "the first 50 are displayed."}) {
        Memo2->appendPlainText(QString::fromLatin1(line));
    }
    Button1 = Place(new QPushButton("Test", panel), "Button1", 808, 200, 75, 25);
    // An explicit hide lasts when the parent is shown, so the button does not appear with the
    // window. The same holds for Label3, RunProgress and StopBtn.
    Button1->hide();

    Label1 = NewLabel(panel, "User input", "Label1", 272, 19);
    Label2 = NewLabel(panel, "Selected Input:", "Label2", 72, 143);
    Output = NewLabel(panel, "Output", "Output", 400, 191);
    Label3 = NewLabel(panel, "Round trip through base 36", "Label3", 808, 178);
    Label3->hide();

    // The bar ends at 16 + 571 = 587, eight pixels before StopBtn at 595, which ends at 670, eight
    // before DoItBtn at 678. Its 21 rows from 494 are centred on the buttons' 25 from 492.
    RunProgress = Place(new QProgressBar(panel), "RunProgress", 16, 494, 571, 21);
    RunProgress->setRange(0, ProgressBarMaximum);
    RunProgress->setTextVisible(true);
    RunProgress->hide();
    StopBtn = Place(new QPushButton("Stop", panel), "StopBtn", 595, BottomButtonsTop, 75, 25);
    StopBtn->hide();
}

// Called once, after all controls exist; a second call would run each handler twice per event.
// textChanged also fires for a text set by code, so tests that fill Edit1 reach the handler too.
// The bool that clicked carries is dropped, as the handlers take no argument.
void TForm1::WireEvents() {
    connect(Edit1, &QLineEdit::textChanged, this, &TForm1::Edit1Change);
    connect(SourceGrp, &TRadioGroup::Click, this, &TForm1::SourceGrpClick);
    connect(MakeRandomBtn, &QPushButton::clicked, this, &TForm1::MakeRandomBtnClick);
    connect(StaticText1, &TClickLabel::Click, this, &TForm1::StaticText1Click);
    connect(DoItBtn, &QPushButton::clicked, this, &TForm1::DoItBtnClick);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(StopBtn, &QPushButton::clicked, this, &TForm1::StopBtnClick);
}

// A close can arrive while a handler is yielding to the event loop. It is then only noted: the
// leave request makes the work unwind, and when the count is back at zero Guarded calls close()
// again, which comes here a second time and goes through to the base class.
void TForm1::closeEvent(QCloseEvent* event) {
    if (handlersActive_ > 0) {
        // Work is still on the stack below this event: leave it first.
        closePending_ = true;
        SetLeaveRequested(true);
        // A close event arrives accepted, so returning without this would close the window over
        // the running work.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

}  // namespace app
