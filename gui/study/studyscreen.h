// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/study/quizsession.h"
#include "gui/kit/rowgroup.h"
#include "gui/kit/screen.h"

#include <vector>

namespace kivora {

// What the four study screens share: the header (count, page counter), the
// paging buttons, Back, help, the close mark, and per row the number and the
// term picture. A screen shows the session's page; it keeps no answers of its
// own beyond the controls on screen.
class StudyScreen : public ScreenDialog {
    Q_OBJECT
public:
    // Titled by its mode's name.
    StudyScreen(Context &ctx, QWidget *parent, StudyMode mode, const QString &name, const QString &background);

    QuizSession &session() { return session_; }

    void nextPage();
    void previousPage();
    virtual void goBack();

    QLabel *titleLabel = nullptr;
    QLabel *countLabel = nullptr;
    QLabel *currentPageLabel = nullptr;
    QLabel *pageCountLabel = nullptr;
    QLabel *pageSeparator = nullptr;
    PictureButton *nextButton = nullptr;
    PictureButton *previousButton = nullptr;
    PictureButton *backButton = nullptr;
    PictureButton *helpButton = nullptr;
    PictureButton *closeButton = nullptr;
    std::vector<LabelButton *> termPictures; // each speaks its row's term
    std::vector<QLabel *> rowNumbers;
    // Each row's controls, read as one group named by number and term.
    std::vector<RowGroup *> rowGroups;

protected:
    int rows() const { return session_.pageSize(); }
    // The cell of row i: left column first, top to bottom.
    QRect cellRect(int i) const;
    // A label of row i, at r within its cell.
    QLabel *rowLabel(const QString &name, int i, QRect r, bool bold);
    // rightPinyin(i): a term's pinyin, bold on white, hidden until shown.
    QLabel *answerLabel(int i, QRect r);
    // Child order for screen readers: header, questions whole, buttons; in a
    // question its answer, then its mark and right answer.
    void orderForReading();
    // PageDown, PageUp and Esc, and F5 when there is a grade button.

    // The answers of the rows on screen, for the session to save.
    virtual RowAnswers rowAnswers() const { return {}; }
    virtual void showRow(int i, const RowView &row) = 0;
    // The term is the question itself (heard, not seen) until the grading:
    // its row is then named by the quiz, its picture left empty.
    virtual bool termHidden() const { return false; }
    // Header, paging buttons and rows from the session's current page.
    void fillPage();
    // The term on row i of the page shown, 0 for an empty row.
    int rowTerm(int i) const;
    // Load-time set-up shared by every screen; fillPage follows it.
    void showStart();
    // After a step to the next or previous page.
    virtual void pageChanged() {}
    // The background, and a cell under each row that holds a term: an empty
    // row shows bare paper, no box and no arrow.
    void paintEvent(QPaintEvent *e) override;

    QuizSession session_;

private:
    QPixmap cell_;
};

} // namespace kivora
