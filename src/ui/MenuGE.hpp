#pragma once

#include <QPushButton>
#include <QWidget>
#include <memory>

#include "model/game.hpp"
#include "ui/board_layout.hpp"
#include "ui/event_boundary.hpp"
#include "ui/field_marks.hpp"
#include "ui/message_boxes.hpp"
#include "ui/record_view.hpp"
#include "ui/vehicle_lanes.hpp"
#include "ui/window_host.hpp"

namespace velisca::ui {

class TDati;

// The main board: the chain from the factory to the shops, with every value of the board in
// the control of its name, and the buttons of play. Closing it ends the game.
class TMenuGEN : public QWidget {
    Q_OBJECT
public:
    explicit TMenuGEN(MessageBoxes& boxes);
    ~TMenuGEN() override;

    // The scenario window, shown modally over the board.
    TDati& Dati() { return *Dati_; }

protected:
    void showEvent(QShowEvent* event) override;
    // Closing the board ends the game at once, even in the middle of automatic play.
    void closeEvent(QCloseEvent* event) override;

private:
    void FormActivate();
    void calcoloClick();
    void calcoloKeyPress(const QString& typed);
    void NuovaClick();
    void VediDatiClick();
    void suggerimentoClick();
    void AutomaticoClick();

    void bind(QPushButton* button, void (TMenuGEN::*handler)());
    void showChanges();

    EventBoundary boundary_;
    WindowHost host_;
    Game game_;
    BoardButtons buttons_;
    VehicleLanes lanes_;
    RecordView<Board> view_;
    BoardMarks marks_;
    TDati* Dati_;
    bool activated_ = false;
};

}  // namespace velisca::ui
