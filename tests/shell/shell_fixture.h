// Test support of the shell's window tests: an application with the bobx frame made and
// shown offscreen (without the start-up about box), and verbs to resize it, find where its
// children lie, let posted messages run and read its pixels back.
#pragma once

#include <QImage>
#include <memory>
#include <string>

#include "shell/tprogwin.h"

class FrameFixture {
  public:
    FrameFixture();
    ~FrameFixture();
    FrameFixture(const FrameFixture&) = delete;
    FrameFixture& operator=(const FrameFixture&) = delete;

    TProgramWindow* frame() const { return frame_; }
    HWND hwnd() const { return frame_->HWindow; }

    // Resizes the frame's window and lets the resulting messages and the paint run.
    void Resize(int width, int height);
    // Runs what is posted, then paints what is invalid.
    void Pump();
    // The rectangle of a child window in the client coordinates of its parent.
    static RECT PlaceOf(HWND child);
    // What the window shows now, children included.
    static QImage Shot(HWND hwnd);
    RECT Client() const;

  private:
    std::unique_ptr<TApplication> app_;
    TProgramWindow* frame_ = nullptr;
};

std::string StatusOf(const TProgramWindow* frame);
