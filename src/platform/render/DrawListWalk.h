#pragma once
#include "platform/render/DrawList.h"

// The one pass over a draw list that every drawer shares: commands in list
// order, each handed to the drawer's primitive of its kind. A drawer supplies
//   void Shape(const DrawShape&);
//   void Line(const DrawCommand&);      // the polyline fields
//   void Text(const DrawText&);
//   void ClipBegin(const DrawCommand&); // clip, clearColor and blur fields
//   void ClipEnd();
// A template rather than virtual calls: the walk runs for every command of
// every frame.
template <class Drawer>
void WalkDrawList(const DrawList& list, Drawer& drawer) {
    for (const DrawCommand& c : list) {
        switch (c.kind) {
            case DrawCommand::Kind::Shape: drawer.Shape(c.shape); break;
            case DrawCommand::Kind::Line: drawer.Line(c); break;
            case DrawCommand::Kind::Text: drawer.Text(c.text); break;
            case DrawCommand::Kind::ClipBegin: drawer.ClipBegin(c); break;
            case DrawCommand::Kind::ClipEnd: drawer.ClipEnd(); break;
        }
    }
}
