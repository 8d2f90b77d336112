// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "gui/kit/rowgroup.h"
#include "gui/kit/screen.h"
#include "core/study/quizsession.h"

#include <QLineEdit>
#include <array>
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
    virtual std::vector<QString> rowAnswers() const { return {}; }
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

// The three quizzes: score, grade button, marks, grading and retest.
class QuizScreen : public StudyScreen {
    Q_OBJECT
public:
    QuizScreen(Context &ctx, QWidget *parent, StudyMode mode, const QString &name, const QString &background);

    // Starts the quiz afresh on the current termSet.
    void init();
    void gradeOrRetest();
    void goBack() override;

    // A retest started by F5 is not graded by an F5 press this soon after.
    static constexpr int RetestGuardMs = 500;

    QLabel *scoreLabel = nullptr;
    // Shown while the last grading could not be written to conf.ini.
    QLabel *saveError = nullptr;
    PictureButton *gradeButton = nullptr;
    std::vector<QLabel *> marks;

protected:
    void grade();
    void retest();
    void showInit();
    // The grade button and its caption for the current phase.
    void showGradeButton(bool visible);
    virtual void setAnswersEditable(bool) {}
    virtual void answersGraded() {}
    // Where the keyboard starts when a quiz begins.
    virtual QWidget *firstAnswer() const = 0;
    void showMark(int i, const RowView &row);

private:
    quint64 retestKeyAt_ = 0; // the F5 press that started the retest
};

// The tone and pinyin quizzes: a text box per row, the right pinyin beside it
// after grading.
class TypedQuizScreen : public QuizScreen {
    Q_OBJECT
public:
    TypedQuizScreen(Context &ctx, QWidget *parent, StudyMode mode);

    std::vector<QLabel *> translationLabels;
    std::vector<QLabel *> blankedPinyin; // tone quiz only
    std::vector<QLineEdit *> answerBoxes;
    std::vector<QLabel *> rightPinyin;
    // After grading, beside a wrong row's right answer: how it was miswritten.
    std::vector<QLabel *> notationNotes;
    // Under the title: how an answer is written to be graded right.
    QLabel *hintLabel = nullptr;

protected:
    std::vector<QString> rowAnswers() const override;
    void showRow(int i, const RowView &row) override;
    void setAnswersEditable(bool editable) override;
    QWidget *firstAnswer() const override;
};

class ToneQuizScreen final : public TypedQuizScreen {
    Q_OBJECT
public:
    ToneQuizScreen(Context &ctx, QWidget *parent) : TypedQuizScreen(ctx, parent, StudyMode::Tone) {}
};

class PinyinQuizScreen final : public TypedQuizScreen {
    Q_OBJECT
public:
    PinyinQuizScreen(Context &ctx, QWidget *parent) : TypedQuizScreen(ctx, parent, StudyMode::Pinyin) {}
};

// A quiz answered by picking one of four choices a question (the
// translation and listening quizzes): the picks, how a choice shows that it
// is picked or right, and the pointer over it.
class ChoiceQuizScreen : public QuizScreen {
    Q_OBJECT
public:
    void pickChoice(int n, int i);    // choice n (0..3) of row i
    void pointAtChoice(int n, int i); // the pointer over it
    void pointAtBackground();

protected:
    ChoiceQuizScreen(Context &ctx, QWidget *parent, StudyMode mode, const QString &name, const QString &background);
    // Choice n of row i, in that row, picked by a click; the quiz places it.
    LabelButton *addChoice(int n, int i);
    // Each question's four choices are one Tab stop; the arrows and 1-4
    // choose within it.
    void groupChoices();
    // How a choice shows its colour (ink or a frame) and the pointer on it.
    virtual void markChoice(LabelButton *choice, ChoiceColour c, bool pointed) = 0;
    // Row i's choices as the session has them; their contents are the quiz's.
    void showChoices(int i, const RowView &row);

    std::vector<QString> rowAnswers() const override;
    void answersGraded() override;

    std::array<std::vector<LabelButton *>, 4> choices; // choice1(i) .. choice4(i)
    std::vector<int> picked_;                          // per row: the blue choice, or -1

private:
    std::vector<int> pointed_;          // per row: the choice under the pointer, or -1
    std::vector<ChoiceColour> colours_; // per choice of a row, as last shown
    QCursor hand_;
};

// The translation quiz: four translations per row.
class TranslationQuizScreen final : public ChoiceQuizScreen {
    Q_OBJECT
public:
    TranslationQuizScreen(Context &ctx, QWidget *parent);

protected:
    void showRow(int i, const RowView &row) override;
    QWidget *firstAnswer() const override;
    void markChoice(LabelButton *choice, ChoiceColour c, bool pointed) override;
};

// The listening quiz: per row a play control and four written forms; the
// term is heard, never shown, until the grading.
class ListeningQuizScreen final : public ChoiceQuizScreen {
    Q_OBJECT
public:
    ListeningQuizScreen(Context &ctx, QWidget *parent);
    ~ListeningQuizScreen() override;

    // Plays the term of row i; false when no sound could be made.
    bool playRow(int i);
    // What opening plays: the first row, at once. False without sound.
    bool playFirst();

    std::vector<PictureButton *> playButtons;
    std::vector<QLabel *> rightAnswers; // pinyin with tone marks and translation

protected:
    void showRow(int i, const RowView &row) override;
    QWidget *firstAnswer() const override;
    void pageChanged() override;
    bool termHidden() const override { return session_.phase() == QuizPhase::Answering; }
    bool eventFilter(QObject *obj, QEvent *e) override;
    void markChoice(LabelButton *choice, ChoiceColour c, bool pointed) override;

private:
    void focusMoved(QWidget *now);
    int heardRow_ = -1; // the row last reached, so it plays once
    QMetaObject::Connection focusWatch_;
};

// The answer list: every term with its translation and pinyin, read only.
class AnswerListScreen final : public StudyScreen {
    Q_OBJECT
public:
    AnswerListScreen(Context &ctx, QWidget *parent);

    std::vector<QLabel *> translationLabels;
    std::vector<QLabel *> rightPinyin;

protected:
    void showRow(int i, const RowView &row) override;
};

} // namespace kivora
