#pragma once
// One motor template in the settings window's template list: its name, its description and a
// small preview of its curve; a click anywhere on it asks for the template to be applied.
#include <QFrame>

#include <array>
#include <cstdint>

class QLabel;
class TRChart;
class TTemplate;

class TTemplatePanel : public QFrame {
    Q_OBJECT
public:
    explicit TTemplatePanel(QWidget* owner);

    QLabel* NameL;
    QLabel* DescriptionL;
    TRChart* PreviewChart;
    int32_t FNumber = -1; // 1-based template number

    // Texts and preview of the template with that number.
    void SetTemplate(const TTemplate& t, int number);

    // Lays out the labels and the preview in the panel's size (also while it is hidden).
    void PanelResize();

signals:
    void Clicked(int number);

public slots:
    void PanelClick();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
