#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/input/Input.h"
#include "platform/render/DrawList.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIDraw.h"
#include "support/EngineFixture.h"

// A 1920x1080 screen (1 UI unit = 1 pixel) with one canvas, and pointer
// helpers that play one frame per event.
class UITest : public EngineTest {
protected:
    UITest() {
        Screen::SetSize(1920, 1080);
        EventSystem::Reset();
        // The game loop runs EventSystem::Update right after Input::BeginFrame;
        // an input source does the same here (a second call in a frame is ignored).
        Input::AddSource([] { EventSystem::Update(); });
        canvas = Canvas::Create("Canvas");
    }

    RectTransform* root() const { return canvas->GetComponent<RectTransform>(); }

    // An element covering `r` (UI units, from the parent's bottom-left corner).
    RectTransform* Element(const std::string& name, Rect r, RectTransform* parent = nullptr) {
        RectTransform* rt = RectTransform::Create(name, parent ? parent : root());
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.width, r.height};
        return rt;
    }

    static void Push(PointerEvent::Type type, Vector2 pixels, int id) {
        PointerEvent e;
        e.id = id;
        e.position = pixels;
        e.type = type;
        Input::PushPointer(e);
    }
    void Down(Vector2 pixels, int id = 0) {
        Push(PointerEvent::Down, pixels, id);
        Frames(1);
    }
    void Move(Vector2 pixels, int id = 0) {
        Push(PointerEvent::Move, pixels, id);
        Frames(1);
    }
    void Up(Vector2 pixels, int id = 0) {
        Push(PointerEvent::Up, pixels, id);
        Frames(1);
    }
    void Tap(Vector2 pixels, int id = 0) {
        Down(pixels, id);
        Up(pixels, id);
    }

    static DrawList Draw() {
        DrawList out;
        UIDraw::Build(out);
        return out;
    }

    Canvas* canvas = nullptr;
};
