#pragma once

#include <QLabel>

// A word-wrapped plain-text label that also breaks a word longer than its
// width (a password, a path), so nothing of its text is cut off. Its
// height follows its text through heightForWidth().
class WrapLabel : public QLabel {
    Q_OBJECT
public:
    explicit WrapLabel(QWidget* parent = nullptr);
    // The flags the text is drawn with in the current width.
    int textFlags() const;
    int heightForWidth(int width) const override;
    // The height the text needs in the label's current width.
    int neededHeight() const { return heightForWidth(width()); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int flagsFor(int textWidth) const;
};
