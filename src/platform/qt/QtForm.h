// A form's window on Qt: a scroll area whose content, the client area, holds the controls' widgets,
// so that scroll bars appear when the window is smaller than the controls need.
#pragma once

#include <QRect>
#include <QScrollArea>

#include "Platform.h"
#include "QtConversions.h"

class QtForm;

class FormWindow : public QScrollArea {
public:
    FormWindow(QtForm& form, Platform::FormEvents& events);
    QWidget* Client() const { return client_; }

protected:
    bool focusNextPrevChild(bool next) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QtForm& form_;
    Platform::FormEvents& events_;
    QWidget* client_;
    bool framed_ = false;
};

class QtForm : public Platform::NativeForm, public QtWidgetHolder {
public:
    explicit QtForm(Platform::FormEvents& events);
    ~QtForm() override;

    QWidget* Client() const { return window_->Client(); }
    QWidget* HeldWidget() const override { return Client(); }
    // The outer bounds again, for the frame the window manager has just given the window.
    void ApplyBounds();
    // The window was moved or resized: `outer` is its frame's geometry.
    void Moved(const QRect& outer);

    void SetCaption(const std::string& caption) override;
    void SetBounds(int left, int top, int width, int height) override;
    void SetColor(TColor color) override;
    void SetContentSize(int width, int height) override;
    int ContentWidth() const override;
    bool Visible() const override;
    void Show() override;
    void Hide() override;
    void Close() override;
    void FocusItself() override;
    Platform::Bounds ContentInView() const override;
    void ScrollTo(int left, int top) override;
    void Announce(const std::string& message) override;
    void SetName(const std::string& name) override;

private:
    Platform::FormEvents& events_;
    FormWindow* window_;
    QRect outer_;
    bool applying_ = false;
};
