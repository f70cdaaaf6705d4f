#pragma once

#include <QPushButton>

// A push button that shows its glyph centred above its caption; a caption
// too wide for the button wraps onto a second line.
class GlyphButton : public QPushButton {
    Q_OBJECT
public:
    explicit GlyphButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
