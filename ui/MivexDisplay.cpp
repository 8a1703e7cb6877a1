#include "ui/MivexDisplay.h"

#include <QPainter>

#include "ui/DialogItems.h"
#include "ui/ResourceImage.h"
#include "ui/SkinLayout.h"

MivexDisplay::MivexDisplay(QWidget* parent)
    : QWidget(parent), background_(ui::loadResourceImage(ui::items::kSkinBitmap)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void MivexDisplay::SetReport(const std::string& report) {
  report_ = report;
  update();
}

void MivexDisplay::SetActions(const std::vector<int>& actions) {
  actions_ = actions;
  update();
}

void MivexDisplay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  if (!background_.isNull())
    painter.drawImage(QPoint(0, 0), background_,
                      QRect(ui::layout::kDisplayX, ui::layout::kDisplayY, width(), height()));
}
