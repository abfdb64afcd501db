/*
 * Draws and drives a palette picture button: entering and leaving set tagged, a release clicks it,
 * and each change to selected or tagged repaints at once through Repaint, which Event_Paint also
 * calls. Repaint fills bgColor, stretches the picture for the current state over the control, then
 * rings it while tagged.
 */
#include "materials/m_user_interface_icon.h"

#include "platform/pictures/graphics.h"
#include "platform/pictures/picture.h"

namespace tessel {

// Taking the press only while alive and unselected means a selected or dead button never gets the
// release that would click it again.
bool mUserInterfaceIcon::Event_MouseDown(int, int) { return alive && !selected; }

void mUserInterfaceIcon::Event_MouseEnter() {
  if (alive && !selected) {
    tagged = true;
    Repaint();
  }
}

void mUserInterfaceIcon::Event_MouseExit() {
  // Tests tagged alone, so a button that died or was selected while hovered still loses its ring.
  if (tagged) {
    tagged = false;
    Repaint();
  }
}

void mUserInterfaceIcon::Event_Open() {
  tagged = false;
  Canvas::Event_Open();
}

void mUserInterfaceIcon::Event_Paint(Graphics&) { Repaint(); }

void mUserInterfaceIcon::Event_MouseUp(int, int) { Click(); }

void mUserInterfaceIcon::Deselect() {
  if (!selected) return;
  selected = false;
  Repaint();
}

void mUserInterfaceIcon::Click() {
  selected = true;
  tagged = false;
  Repaint();
  if (Clicked) Clicked();
}

void mUserInterfaceIcon::SetAlive(bool b) { alive = b; }

void mUserInterfaceIcon::Repaint() {
  Graphics& g = GetGraphics();
  const int w = Width(), h = Height();
  g.ForeColor = bgColor;
  g.FillRect(0, 0, w, h);
  // An empty picture for the state leaves only the background.
  if (const auto& shown = selected ? selectedState : nonSelectedState)
    g.DrawPicture(*shown, 0, 0, w, h, 0, 0, shown->Width(), shown->Height());
  if (tagged) {
    g.ForeColor = enterTagColor;
    g.DrawOval(0, 0, w, h);
  }
}

}  // namespace tessel
