// The window as it opens: bounds, captions, settings, colours, fonts, the
// smallest size; the attribution link; and a picture of it for a person to look at.
#include <QCheckBox>
#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>
#include <QUrl>

#include "app/attribution.h"
#include "app/click_label.h"
#include "app/radio_group.h"
#include "app/wrap_check_box.h"
#include "form_fixture.h"
#include "url_recorder.h"

namespace apptest {
namespace {

using WindowTest = FormTest;

// One row of expected geometry, for a control that is looked up by its object name.
struct Bounds {
    const char* name;
    QRect rect;
};

TEST_F(WindowTest, ControlsSitAtTheirBoundsOnThePanel) {
    const Bounds table[] = {
        {"Edit1", {363, 16, 390, 24}},        {"ToBase1Grp", {72, 257, 281, 49}},
        {"Memo1", {432, 213, 321, 164}},      {"FromBaseGrp", {64, 202, 281, 49}},
        {"ToBase2Grp", {72, 312, 281, 49}},   {"Edit2", {259, 62, 81, 24}},
        {"OpsGrp", {16, 406, 409, 66}},       {"ValidateBox", {733, 383, 196, 59}},
        {"MakeRandomBtn", {64, 62, 189, 25}}, {"SourceGrp", {64, 93, 620, 41}},
        {"Edit3", {363, 60, 390, 24}},        {"SelectedTxt", {173, 140, 548, 24}},
        {"DoItBtn", {678, 492, 75, 25}},      {"CodeGrp", {448, 407, 263, 83}},
        {"Memo2", {776, 19, 185, 115}},       {"Button1", {808, 200, 75, 25}},
        {"RunProgress", {16, 494, 571, 21}},  {"StopBtn", {595, 492, 75, 25}},
    };
    for (const Bounds& control : table) {
        // findChild searches everything below Panel1 at any depth, but geometry() is relative to
        // the direct parent, so a control moved into a group box would still be found and then
        // fail on its position.
        const auto* widget = form.Panel1->findChild<QWidget*>(control.name);
        ASSERT_NE(widget, nullptr) << control.name;
        EXPECT_EQ(widget->geometry(), control.rect) << control.name;
    }
    // Labels are held to their top left corner only; a change of caption or font that merely
    // resizes one does not fail here.
    const std::pair<const char*, QPoint> labels[] = {
        {"Label1", {272, 19}}, {"Label2", {72, 143}}, {"Output", {400, 191}}, {"Label3", {808, 178}}};
    for (const auto& [name, position] : labels) {
        const auto* label = form.Panel1->findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->pos(), position) << name;
    }
}

TEST_F(WindowTest, PanelFillsTheClientAreaAboveTheAttributionLine) {
    // Qt can hold back a hidden window's resize events until it is shown, so the children's
    // geometry is read after show(). The heights add up: 539 for the panel and 21 for the
    // attribution line make 560.
    form.show();
    EXPECT_EQ(form.windowTitle(), "Baselore");
    EXPECT_EQ(form.size(), QSize(969, 560));
    EXPECT_EQ(form.StaticText1->geometry(), QRect(0, 539, 969, 21));
    EXPECT_EQ(form.Panel1->geometry(), QRect(0, 0, 969, 539));
}

TEST_F(WindowTest, CannotBeMadeSmallerThanItsLayout) {
    form.show();
    EXPECT_EQ(form.minimumSize(), QSize(969, 560));
    form.resize(400, 300);
    EXPECT_EQ(form.size(), QSize(969, 560));
    // Every control, the hidden ones too, lies wholly on the panel.
    for (const QWidget* control : form.Panel1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        EXPECT_TRUE(form.Panel1->rect().contains(control->geometry())) << control->objectName().toStdString();
    }
}

TEST_F(WindowTest, OpensWithItsInitialSettings) {
    EXPECT_EQ(form.Edit1->text(), "1234567890");
    EXPECT_EQ(form.Edit2->text(), "1000");
    EXPECT_EQ(form.Edit3->text(), "1234567890");
    EXPECT_EQ(form.SelectedTxt->text(), "1234567890");
    EXPECT_TRUE(form.Edit3->isReadOnly());
    EXPECT_TRUE(form.SelectedTxt->isReadOnly());
    EXPECT_FALSE(form.Edit1->isReadOnly());
    EXPECT_EQ(form.FromBaseGrp->ItemIndex(), Base10);
    EXPECT_EQ(form.ToBase1Grp->ItemIndex(), Base16);
    EXPECT_EQ(form.ToBase2Grp->ItemIndex(), Base16);
    EXPECT_EQ(form.OpsGrp->ItemIndex(), OneStep);
    EXPECT_EQ(form.CodeGrp->ItemIndex(), FunctionRoutine);
    EXPECT_EQ(form.SourceGrp->ItemIndex(), UserInput);
    EXPECT_TRUE(form.ValidateBox->IsChecked());
    EXPECT_TRUE(form.Memo1->document()->isEmpty());
    // This test does not show the form, and under a parent that is not shown isVisible() is false
    // for every control. isHidden() is true only for a child that was hidden explicitly.
    EXPECT_TRUE(form.Button1->isHidden());
    EXPECT_TRUE(form.Label3->isHidden());
    for (const std::string* field :
         {&form.RandomText, &form.InputText, &form.Output1Text, &form.Output2Text,
          &form.CheckText, &form.LastOutputText, &form.InputAlphabet, &form.Output1Alphabet,
          &form.Output2Alphabet, &form.LastOutputAlphabet}) {
        EXPECT_TRUE(field->empty());
    }
}

// Captions are compared character for character, spelling and trailing spaces included, so a
// change to a caption in the window has to be made here as well.
TEST_F(WindowTest, CaptionsAndItemsReadAsWritten) {
    EXPECT_EQ(form.ToBase1Grp->title(), "Output Base (OB1");
    EXPECT_EQ(form.FromBaseGrp->title(), "Input Base (IB1)");
    EXPECT_EQ(form.ToBase2Grp->title(), "Output Base 2 (OB2)");
    EXPECT_EQ(form.OpsGrp->title(), "Test choices");
    EXPECT_EQ(form.SourceGrp->title(), "Select soure to convert");
    EXPECT_EQ(form.CodeGrp->title(), "Code to test");
    EXPECT_EQ(form.ValidateBox->Caption()->text(),
              "Validate result by converting Result back to Input base");
    EXPECT_EQ(form.MakeRandomBtn->text(), "Make Base 10 Random of size");
    EXPECT_EQ(form.DoItBtn->text(), "DoIt!");
    EXPECT_EQ(form.Button1->text(), "Test");
    EXPECT_EQ(form.Label1->text(), "User input");
    EXPECT_EQ(form.Label2->text(), "Selected Input:");
    EXPECT_EQ(form.Output->text(), "Output");

    const auto items = [](const app::TRadioGroup* group) {
        QStringList captions;
        for (int index = 0; index < group->ItemCount(); ++index) {
            captions << group->Item(index)->text();
        }
        return captions;
    };
    const QStringList bases{"2", "8", "10", "16", "256"};
    EXPECT_EQ(items(form.FromBaseGrp), bases);
    EXPECT_EQ(items(form.ToBase1Grp), bases);
    EXPECT_EQ(items(form.ToBase2Grp), bases);
    EXPECT_EQ(items(form.OpsGrp),
              QStringList({"From Input (IB1) to Output 1 (OB1)",
                           "From Input (IB1) to Output 1 (OB1) then to Output 2 (OB2)"}));
    EXPECT_EQ(items(form.SourceGrp),
              QStringList({"User Input", "Current Random", "Current Output"}));
    EXPECT_EQ(items(form.CodeGrp),
              QStringList({"Test ConvertToBase function ", "ConvertBase TBigInteger method  ",
                           "Fast divide-and-conquer routine"}));
    EXPECT_EQ(form.StopBtn->text(), "Stop");

    QStringList note;
    // A block is a paragraph of the document, so this walks the line breaks stored in the text and
    // not the wraps the widget adds to fit its width.
    for (QTextBlock line = form.Memo2->document()->begin(); line.isValid(); line = line.next()) {
        note << line.text();
    }
    EXPECT_EQ(note, QStringList({"Note: User input is limited to ", "50 characters.  Other inputs ",
                                 "or outputs may be up ", "1,000,000 characters but only ",
                                 "the first 50 are displayed."}));
}

TEST_F(WindowTest, TheCodeGroupShowsItsThreeItemsAndStaysClearOfTheButtons) {
    form.show();
    for (int index = 0; index < form.CodeGrp->ItemCount(); ++index) {
        const QRadioButton* item = form.CodeGrp->Item(index);
        EXPECT_TRUE(form.CodeGrp->rect().contains(item->geometry())) << index;
        EXPECT_GE(item->height(), item->fontMetrics().height()) << index;
    }
    // The group ends at 407 + 83 = 490 and both buttons start at 492, so there are 2 pixels to
    // spare; a group taller than 85 would overlap them.
    for (const QWidget* button : {static_cast<QWidget*>(form.DoItBtn), static_cast<QWidget*>(form.StopBtn)})
        EXPECT_FALSE(form.CodeGrp->geometry().intersects(button->geometry()))
            << button->objectName().toStdString();
}

TEST_F(WindowTest, ProgressAndStopAreHiddenAtRestAndOverlapNothing) {
    form.show();
    EXPECT_TRUE(form.RunProgress->isHidden());
    EXPECT_TRUE(form.StopBtn->isHidden());
    for (const QWidget* busy : {static_cast<QWidget*>(form.RunProgress), static_cast<QWidget*>(form.StopBtn)}) {
        for (const QWidget* other : form.Panel1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Hidden controls are passed over, and at rest that includes the other one of this
            // pair, so the two are compared with each other after the loop: the bar ends at 16 +
            // 571 = 587, and the button starts at 595.
            if (other == busy || other->isHidden()) continue;
            EXPECT_FALSE(busy->geometry().intersects(other->geometry()))
                << busy->objectName().toStdString() << " overlaps " << other->objectName().toStdString();
        }
    }
    EXPECT_FALSE(form.RunProgress->geometry().intersects(form.StopBtn->geometry()));
    EXPECT_EQ(form.RunProgress->minimum(), 0);
}

TEST_F(WindowTest, GroupsAndTheCheckBoxAreLightGreen) {
    const QColor lightGreen(128, 255, 128);
    for (const QWidget* widget : std::initializer_list<const QWidget*>{
             form.OpsGrp, form.ValidateBox, form.SourceGrp, form.CodeGrp}) {
        // A plain child widget paints its Window colour only when autoFillBackground is on, so the
        // palette alone would not prove that the green appears.
        EXPECT_TRUE(widget->autoFillBackground()) << widget->objectName().toStdString();
        EXPECT_EQ(widget->palette().color(QPalette::Window), lightGreen)
            << widget->objectName().toStdString();
    }
    // This group is compared with the form's own button colour instead of a fixed value, so the
    // check follows the system palette.
    EXPECT_EQ(form.FromBaseGrp->palette().color(QPalette::Window),
              form.palette().color(QPalette::Button));
}

TEST_F(WindowTest, FontsAreArialOfTheirSizes) {
    // pixelSize() is -1 for a font whose size was set in points, so these checks also require that
    // the sizes are given in pixels.
    EXPECT_EQ(form.font().pixelSize(), 11);
    EXPECT_EQ(form.Panel1->font().pixelSize(), 13);
    EXPECT_EQ(form.DoItBtn->font().pixelSize(), 13);
    EXPECT_EQ(form.StaticText1->font().pixelSize(), 15);
    EXPECT_TRUE(form.StaticText1->font().underline());
    EXPECT_EQ(form.StaticText1->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(form.StaticText1->cursor().shape(), Qt::PointingHandCursor);
    // Arial, or Liberation Sans with the same metrics where Arial is missing.
    const QString family = QFontInfo(form.Edit1->font()).family();
    // QFontInfo names the family that the system really matched, where QFont would repeat the one
    // asked for; a machine with neither family fails here.
    EXPECT_TRUE(family == "Arial" || family == "Liberation Sans") << family.toStdString();
}

TEST_F(WindowTest, ClickingTheAttributionOpensItsAddress) {
    TUrlRecorder recorder;
    // The handler is registered for the whole process and finds the slot by its name, so Open has
    // to remain a slot that takes a QUrl. Only https goes to the recorder, so the attribution
    // address must have that scheme to be counted.
    QDesktopServices::setUrlHandler("https", &recorder, "Open");
    form.show();
    QTest::mouseClick(form.StaticText1, Qt::LeftButton);
    // Removed before the first ASSERT, which can return early: the recorder is local, and a
    // handler left registered would point to a destroyed object.
    QDesktopServices::unsetUrlHandler("https");

    ASSERT_EQ(recorder.opened.size(), 1);
    EXPECT_EQ(recorder.opened[0], QUrl(app::AttributionAddress));
    EXPECT_TRUE(form.StaticText1->text().contains("Baselore"));
}

TEST_F(WindowTest, RendersToAPicture) {
    form.Edit2->setText("60");
    form.MakeRandomBtnClick();
    form.SourceGrp->SetItemIndex(UserInput);
    form.DoItBtnClick();
    form.show();
    const QPixmap picture = form.grab();
    // grab() returns a pixmap in device pixels, so this size holds at a device pixel ratio of 1;
    // at 2 it would be 1938 by 1120.
    EXPECT_EQ(picture.size(), QSize(969, 560));
    EXPECT_TRUE(picture.save(BASELORE_WINDOW_PNG)) << BASELORE_WINDOW_PNG;
}

TEST_F(WindowTest, RendersToAPictureDuringARun) {
    // 4,000 nines make 13,288 digits in base 2 and 1,661 bytes in base 256, which gives the second
    // step enough work to yield at least once.
    Choose(std::string(4000, '9'), Base10, Base2, Base256);
    SetTwoSteps(true);
    form.show();
    bool grabbed = false;
    // The callback runs at each yield but takes its picture only at the first one in step 2. It
    // sets a local variable by reference, so the run has to end before this test returns.
    OnEveryYield([&] {
        if (grabbed || ProgressPhase() != "Step 2") return;
        grabbed = true;
        EXPECT_TRUE(form.RunProgress->isVisible());
        EXPECT_TRUE(form.grab().save(BASELORE_RUNNING_WINDOW_PNG)) << BASELORE_RUNNING_WINDOW_PNG;
    });
    form.DoItBtnClick();
    // Without this check a run that never yields in step 2 would pass with no picture taken.
    EXPECT_TRUE(grabbed);
}

}  // namespace
}  // namespace apptest
