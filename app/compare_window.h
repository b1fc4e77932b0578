// The "Compare routines" window: a sweep of the chosen routines over input
// sizes on a log scale, drawn as it goes on a log-log chart of time against
// input digits and listed in a table beside it.
//
// The sweep runs one point per turn of the event loop (a zero-delay timer),
// so the main window stays usable between points; inside a point the
// routines yield through the window's platform hooks, where Stop, Escape or
// closing this window end the point at its next yield and the sweep with it.
// A point waits while other long work is under way (a run of the main
// window, or anything inside a yield), since the working integers are one
// set for the whole program and a point begun inside other work would time
// that work too. Every result is checked against GMP's for the same input,
// and a mismatch shows in the table and on the chart.
#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/compare_chart.h"
#include "app/compare_routines.h"
#include "app/form1_items.h"
#include "app/routine_sweep.h"

class QChartView;
class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace app {

class TCompareWindow : public QWidget {
    Q_OBJECT

public:
    explicit TCompareWindow(QWidget* parent = nullptr);
    ~TCompareWindow() override;

    // Controls, owned by the window. RoutineBoxes follow CompareRoutines.
    std::array<QCheckBox*, 4> RoutineBoxes;
    TItemGroup<TBaseItem>* InputBaseGrp;
    TItemGroup<TBaseItem>* OutputBaseGrp;
    QSpinBox* FromDigitsEdit;
    QSpinBox* ToDigitsEdit;
    QSpinBox* PerDecadeEdit;
    QDoubleSpinBox* BudgetEdit;
    QSpinBox* SeedEdit;
    QPushButton* StartBtn;
    QPushButton* StopBtn;
    QProgressBar* SweepProgress;
    QChartView* ChartView;
    QTableWidget* PointsTable;
    QLabel* MachineLabel;
    QLabel* StatusLabel;
    QPushButton* SaveChartBtn;
    QPushButton* SaveTableBtn;

    // Reads the settings and starts a sweep; refused, with the reason in
    // StatusLabel, while one is under way or when the settings make none.
    void StartBtnClick();
    // Ends the sweep: the point under way stops at its next yield.
    void StopBtnClick();
    void SaveChartBtnClick();
    void SaveTableBtnClick();

    bool SweepInProgress() const { return sweep_ != nullptr; }
    const std::vector<TMeasuredPoint>& Points() const { return points_; }
    const TCompareChart& Chart() const { return chart_; }

    // Where a save asks for its file name; by default a file dialog. An
    // empty name saves nothing.
    using TFileNameFunction =
        std::function<QString(QWidget* parent, const QString& caption, const QString& filter)>;
    void SetFileNameFunction(TFileNameFunction ask);
    // The routine as later sweeps run it, for tests; an empty function puts
    // the real one back.
    void SetConverter(TCompareRoutine routine, TConvertFunction convert);

signals:
    void PointMeasured();
    void SweepEnded();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    QWidget* BuildSettings();
    QWidget* BuildResults();
    std::optional<TSweepSettings> ReadSettings();
    void RunNextPoint();
    void MeasurePoint();
    void ShowPoint(const TMeasuredPoint& point);
    void EndSweep(const QString& status);
    void ShowMachine();
    QString AskFileName(const QString& caption, const QString& filter);

    TCompareChart chart_;
    QString machine_;
    int sweepThreads_ = 1;
    // The routines that stopped growing, for the status line.
    QString stopNotes_;
    std::unique_ptr<TRoutineSweep> sweep_;
    std::vector<TMeasuredPoint> points_;
    std::optional<TSweepSettings> lastSettings_;
    std::map<TCompareRoutine, TConvertFunction> converters_;
    TFileNameFunction askFileName_;
    QTimer nextPoint_;
    bool pointActive_ = false;
    bool stopAsked_ = false;
    int64_t sweepStart_ = 0;
};

}  // namespace app
