#include "MarkupHint/TMarkupHint.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>
#include <algorithm>

#include "MarkupHint/BalisageQt.h"

namespace {

// the frame around the text, and the room the window keeps beside it
constexpr int kBord = 1;
constexpr int kMargeLargeur = 6;

// where Qt puts a tool-tip's corner from the cursor on this platform
const QPoint kDecalageCurseur(2, 16);

std::string Utf8(const QString& texte) { return texte.toUtf8().toStdString(); }

}  // namespace

TMarkupHint::TMarkupHint(QWidget* parent) : QWidget(parent, Qt::ToolTip | Qt::BypassGraphicsProxyWidget) {
  setObjectName(QStringLiteral("MarkupHint"));
  setForegroundRole(QPalette::ToolTipText);
  setBackgroundRole(QPalette::ToolTipBase);
  setPalette(QToolTip::palette());
  setFont(QToolTip::font());
  setAttribute(Qt::WA_ShowWithoutActivating);
}

QRect TMarkupHint::CalcHintRect(int /*largeurMax*/, const QString& texte) const {
  const TMesureurQt mesureur(font(), this);
  const TMesureBalisage mesure = MesurerBalisage(mesureur, Utf8(texte));
  // The plain lines as the text layout stacks them in the regular style. They are not
  // wrapped: the width measured is that of the widest line already, and a wrap could only
  // come from rounding and leave an empty line at the bottom.
  QStringList lignes;
  for (const std::string& ligne : mesure.Lignes) lignes.append(QString::fromStdString(ligne));
  const int hauteur = lignes.isEmpty() ? 0
                                       : mesureur.Metriques(TStyleBalise::Normal)
                                             .boundingRect(QRect(), Qt::AlignLeft, lignes.join(QLatin1Char('\n')))
                                             .height();
  return {0, 0, mesure.Largeur + kMargeLargeur, hauteur + 2 * MargeVerticale()};
}

int TMarkupHint::MargeVerticale() const {
  // as the style keeps it around Qt's own tool-tips: the frame, and a row of background
  // between it and the letters that go below the baseline
  return 1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this);
}

void TMarkupHint::ActivateHint(const QPoint& curseur, const QString& texte) {
  FTexte = texte;
  QScreen* ecran = QGuiApplication::screenAt(curseur);
  if (ecran == nullptr) ecran = QGuiApplication::primaryScreen();
  const QRect geometrie = ecran != nullptr ? ecran->geometry() : QRect(0, 0, 1 << 14, 1 << 14);
  const QRect r = CalcHintRect(geometrie.width(), texte);
  const QSize taille(std::min(r.width(), geometrie.width()), r.height());
  if (ecran != nullptr && screen() != ecran) setScreen(ecran);
  resize(taille);
  move(PlacerBulle(curseur, taille, geometrie));
  if (!isVisible()) show();
  update();
}

QRect TMarkupHint::ZoneTexte() const { return rect().adjusted(kBord, MargeVerticale(), -kBord, -MargeVerticale()); }

void TMarkupHint::paintEvent(QPaintEvent*) {
  QPainter peintre(this);
  // the frame and the background as the style draws them for Qt's own tool-tips
  QStyleOption option;
  option.initFrom(this);
  style()->drawPrimitive(QStyle::PE_PanelTipLabel, &option, &peintre, this);
  Paint(peintre);
}

void TMarkupHint::Paint(QPainter& peintre) {
  // the text goes on a solid tool-tip background, whatever the style's panel looks like
  const QRect zone = ZoneTexte();
  peintre.fillRect(zone, palette().color(QPalette::ToolTipBase));
  peintre.setPen(palette().color(QPalette::ToolTipText));
  peintre.setClipRect(zone);
  const TMesureurQt mesureur(font(), this);
  TPeintreQt peintreQt(peintre, font(), mesureur);
  PeindreBalisage(mesureur, peintreQt, Utf8(FTexte),
                  {zone.left(), zone.top(), zone.left() + zone.width(), zone.top() + zone.height()});
}

QPoint PlacerBulle(const QPoint& curseur, const QSize& taille, const QRect& ecran) {
  QPoint p = curseur + kDecalageCurseur;
  if (p.x() + taille.width() > ecran.x() + ecran.width()) p.rx() -= 4 + taille.width();
  if (p.y() + taille.height() > ecran.y() + ecran.height()) p.ry() -= 24 + taille.height();
  if (p.y() < ecran.y()) p.setY(ecran.y());
  if (p.x() + taille.width() > ecran.x() + ecran.width()) p.setX(ecran.x() + ecran.width() - taille.width());
  if (p.x() < ecran.x()) p.setX(ecran.x());
  if (p.y() + taille.height() > ecran.y() + ecran.height()) p.setY(ecran.y() + ecran.height() - taille.height());
  return p;
}
