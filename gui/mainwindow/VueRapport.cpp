/*
 * Scrolls, paints, selects and copies the lines of one report, with a TDessinRapport to give each
 * line's place, width and columns. FixerRapport sets the report and its drawing together, so
 * without a report there is no drawing and the view counts zero lines. Mouse drags and caret keys
 * become a text position handed to Deplacer, which bounds it, moves the caret, scrolls, repaints
 * and tells accessibility. The widest line is only an estimate at first: painting or moving the
 * caret finds wider ones, and the horizontal bar grows with them.
 */
#include "mainwindow/VueRapport.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <climits>
#include <cmath>

#include "mainwindow/AccessibleVueRapport.h"
#include "mainwindow/DonneesPressePapiers.h"
#include "mainwindow/Graphemes.h"

namespace {

// A character of a word, by its code point: letters and digits of every script, the
// accents that lean on them, and "_".
bool DansMot(const QString& texte, int c) {
  // A place outside the text belongs to no word, so the double click can look one before the start
  // or at the end without a test of its own.
  if (c < 0 || c >= texte.size()) return false;
  char32_t point = texte[c].unicode();
  // Either half of a surrogate pair is judged by the whole code point, so that both halves give
  // the same answer.
  if (texte[c].isHighSurrogate() && c + 1 < texte.size() && texte[c + 1].isLowSurrogate()) {
    point = QChar::surrogateToUcs4(texte[c], texte[c + 1]);
  } else if (texte[c].isLowSurrogate() && c > 0 && texte[c - 1].isHighSurrogate()) {
    point = QChar::surrogateToUcs4(texte[c - 1], texte[c]);
  }
  const QChar::Category categorie = QChar::category(point);
  return QChar::isLetterOrNumber(point) || point == U'_' || categorie == QChar::Mark_NonSpacing ||
         categorie == QChar::Mark_SpacingCombining || categorie == QChar::Mark_Enclosing;
}

}  // namespace

TVueRapport::TVueRapport(EModeVue mode, QWidget* parent) : QAbstractScrollArea(parent), FMode(mode) {
  // A static initialiser runs once, so the factory is installed with the first view and not again
  // for the next ones.
  static const bool accessible = (QAccessible::installFactory(AccessibleVueRapport), true);
  Q_UNUSED(accessible);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  FixerRapport(nullptr);
}

TVueRapport::~TVueRapport() = default;

void TVueRapport::FixerRapport(std::shared_ptr<const TRapport> rapport) {
  FRapport = std::move(rapport);
  ++FGeneration;
  FAvis.clear();
  // The drawing exists exactly when the report does, which is why the other methods test FDessin
  // alone.
  FDessin = FRapport ? std::make_unique<TDessinRapport>(FRapport, FMode, font(), viewport()) : nullptr;
  if (FDessin) FDessin->AdapterCouleursAuFond(true);
  FLargeur = FDessin ? FDessin->LargeurEstimee() : 0;
  FAncre = FCurseur = TPositionTexte{};
  MettreAJourBarres();
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  viewport()->update();
}

void TVueRapport::FixerAvis(const QString& avis) {
  FAvis = avis;
  viewport()->update();
}

int TVueRapport::NbLignes() const { return FDessin ? FDessin->NbLignes() : 0; }

QString TVueRapport::Texte(int ligne) const { return FDessin ? FDessin->Texte(ligne) : QString(); }

int TVueRapport::Longueur(int ligne) const { return FDessin ? FDessin->Longueur(ligne) : 0; }

// Brings any place back into the text. With 10 lines, {12, 4} becomes Fin(), that is {10, 0}, a
// line number one past the last that callers must not use to read a line.
TPositionTexte TVueRapport::Borner(TPositionTexte position) const {
  const int n = NbLignes();
  if (position.ligne >= n) return Fin();
  if (position.ligne < 0) return {};
  // never inside a letter with its accents or a surrogate pair
  position.colonne = BordGrapheme(Texte(position.ligne), position.colonne);
  return position;
}

void TVueRapport::FixerSelection(TPositionTexte ancre, TPositionTexte curseur) {
  FAncre = Borner(ancre);
  FCurseur = Borner(curseur);
  viewport()->update();
  SignalerSelection();
}

void TVueRapport::SignalerSelection() {
  // Without an assistive technology listening, the offsets are not worked out at all.
  if (!QAccessible::isActive()) return;
  QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(this);
  QAccessibleTextInterface* texte = interface != nullptr ? interface->textInterface() : nullptr;
  if (texte == nullptr) return;
  if (SelectionVide()) {
    QAccessibleTextCursorEvent evenement(this, texte->cursorPosition());
    QAccessible::updateAccessibility(&evenement);
    return;
  }
  // The offsets are read back from the accessible interface, so the event agrees with what a
  // reader gets when it asks for the selection.
  int debut = 0;
  int fin = 0;
  texte->selection(0, &debut, &fin);
  QAccessibleTextSelectionEvent evenement(this, debut, fin);
  evenement.setCursorPosition(texte->cursorPosition());
  QAccessible::updateAccessibility(&evenement);
}

void TVueRapport::ToutSelectionner() { FixerSelection({}, Fin()); }

QString TVueRapport::TexteSelection() const {
  const TPositionTexte debut = SelectionDebut();
  const TPositionTexte fin = SelectionFin();
  QString texte;
  // The end may be Fin(), which has no line to read, hence the second bound. With lines "ab" and
  // "c" all selected, the end is {2, 0}: both lines are taken whole, each followed by its break,
  // "ab\nc\n".
  for (int i = debut.ligne; i <= fin.ligne && i < NbLignes(); ++i) {
    const QString ligne = Texte(i);
    const int a = i == debut.ligne ? debut.colonne : 0;
    const int b = i == fin.ligne ? fin.colonne : static_cast<int>(ligne.size());
    texte += ligne.mid(a, b - a);
    if (i < fin.ligne) texte += QLatin1Char('\n');
  }
  return texte;
}

void TVueRapport::Copier() {
  if (SelectionVide()) return;
  // The clipboard takes ownership of the object, so it is not deleted here.
  QApplication::clipboard()->setMimeData(new TDonneesPressePapiers(FRapport, FMode, SelectionDebut(), SelectionFin()));
}

int TVueRapport::PremiereLigneVisible() const { return FDessin ? FDessin->LigneA(verticalScrollBar()->value()) : 0; }

void TVueRapport::MontrerLigne(int n) {
  if (n < 0) {
    FAncre = FCurseur = SelectionDebut();
    AssurerVisible(FCurseur);
    viewport()->update();
    return;
  }
  if (n >= NbLignes()) return;
  verticalScrollBar()->setValue(FDessin->Haut(n));
  FAncre = {n, 0};
  FCurseur = {n, Longueur(n)};
  horizontalScrollBar()->setValue(0);
  viewport()->update();
  SignalerSelection();
}

void TVueRapport::AssurerVisible(TPositionTexte position) {
  if (!FDessin || NbLignes() == 0) return;
  // Fin() has no line of its own: the last line stands for it, at the far left.
  const int ligne = std::min(position.ligne, NbLignes() - 1);
  QScrollBar* v = verticalScrollBar();
  const int hauteur = viewport()->height();
  // Haut(ligne + 1) is the bottom of the line. A line from 500 to 520 in a view 300 high scrolled
  // to 100 gives 220, which puts it at the bottom edge; a line already in view moves nothing.
  if (FDessin->Haut(ligne) < v->value()) {
    v->setValue(FDessin->Haut(ligne));
  } else if (FDessin->Haut(ligne + 1) > v->value() + hauteur) {
    v->setValue(FDessin->Haut(ligne + 1) - hauteur);
  }
  QScrollBar* h = horizontalScrollBar();
  const int x = position.ligne < NbLignes()
                    ? kMarge + static_cast<int>(std::lround(FDessin->XColonne(ligne, position.colonne)))
                    : 0;
  const int largeur = viewport()->width();
  if (x < h->value()) {
    // A quarter of the view is kept beside the caret, so that the next few moves do not scroll
    // again.
    h->setValue(std::max(x - largeur / 4, 0));
  } else if (x > h->value() + largeur - kMarge) {
    // This line may be wider than any painted so far. The range must grow first, or setValue would
    // be held at the old maximum. With x at 1000 in a view 400 wide, the bar goes to 700 and the
    // caret shows at 300.
    if (x + kMarge > FLargeur) {
      FLargeur = x + kMarge;
      MettreAJourBarres();
    }
    h->setValue(x - largeur + largeur / 4);
  }
}

void TVueRapport::MettreAJourBarres() {
  // Haut of the line count is the bottom of the last line, so the height of the whole text.
  const int hauteurTotale = FDessin ? FDessin->Haut(NbLignes()) : 0;
  QScrollBar* v = verticalScrollBar();
  v->setRange(0, std::max(hauteurTotale - viewport()->height(), 0));
  v->setPageStep(viewport()->height());
  // Voisine divides by this step to know how many lines make a page.
  v->setSingleStep(FDessin && NbLignes() > 0 ? FDessin->Hauteur(NbLignes() - 1) : fontMetrics().lineSpacing());
  QScrollBar* h = horizontalScrollBar();
  // A widest line of 900.4 in a view 400 wide gives 901 + 6 - 400 = 507.
  h->setRange(0, std::max(static_cast<int>(std::ceil(FLargeur)) + 2 * kMarge - viewport()->width(), 0));
  h->setPageStep(viewport()->width());
  h->setSingleStep(fontMetrics().averageCharWidth() * 2);
}

void TVueRapport::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  MettreAJourBarres();
}

void TVueRapport::paintEvent(QPaintEvent* event) {
  // Without a report nothing is painted, not even a notice.
  if (!FDessin) return;
  QPainter p(viewport());
  // what lies outside the exposed area is neither measured nor drawn
  p.setClipRect(event->rect());
  const int haut = verticalScrollBar()->value();
  const int gauche = horizontalScrollBar()->value();
  const int hauteur = viewport()->height();
  const TPositionTexte debut = SelectionDebut();
  const TPositionTexte fin = SelectionFin();
  qreal plusLarge = FLargeur;
  const QRect expose = event->rect();
  for (int i = FDessin->LigneA(haut + expose.top()); i < NbLignes() && FDessin->Haut(i) <= haut + expose.bottom();
       ++i) {
    // These two make an empty range, the start after the end, for a line outside the selection.
    int selDebut = INT_MAX;
    int selFin = -1;
    if (!SelectionVide() && i >= debut.ligne && i <= fin.ligne) {
      selDebut = i == debut.ligne ? debut.colonne : 0;
      // On a line before the last one selected, the range runs on past the end of the text.
      selFin = i == fin.ligne ? fin.colonne : INT_MAX;
    }
    const qreal x = kMarge - gauche;
    plusLarge = std::max(plusLarge, FDessin->Dessiner(p, i, x, FDessin->Haut(i) - haut, selDebut, selFin, palette()));
  }
  if (!FAvis.isEmpty()) {
    p.setFont(font());
    p.setPen(palette().color(QPalette::PlaceholderText));
    p.drawText(QRect(kMarge - gauche, FDessin->Haut(NbLignes()) - haut, viewport()->width() + gauche, hauteur),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, FAvis);
  }
  // the caret, while the view has the keyboard
  if (hasFocus() && FCurseur.ligne < NbLignes()) {
    // A caret at Fin() has no line to stand on and is not drawn.
    const qreal x = kMarge - gauche + FDessin->XColonne(FCurseur.ligne, FCurseur.colonne);
    const int y = FDessin->Haut(FCurseur.ligne) - haut;
    p.setPen(palette().color(QPalette::Text));
    p.drawLine(QPointF(x, y), QPointF(x, y + FDessin->Hauteur(FCurseur.ligne) - 1));
  }
  p.end();
  // The width only grows while a report is shown, and the bars are changed once the painter has
  // ended.
  if (plusLarge > FLargeur) {
    FLargeur = plusLarge;
    MettreAJourBarres();
  }
}

TPositionTexte TVueRapport::PositionA(const QPoint& point) const {
  if (!FDessin || NbLignes() == 0) return {};
  const int y = point.y() + verticalScrollBar()->value();
  // A point below the text gives the end of the last line, not Fin(): a drag leaves out the last
  // line break, which ToutSelectionner includes.
  if (y >= FDessin->Haut(NbLignes())) return {NbLignes() - 1, Longueur(NbLignes() - 1)};
  // A drag above the view at the top of the text gives a negative y, taken as the first line.
  const int ligne = FDessin->LigneA(std::max(y, 0));
  const qreal x = point.x() + horizontalScrollBar()->value() - kMarge;
  return {ligne, FDessin->ColonneA(ligne, x)};
}

void TVueRapport::Deplacer(TPositionTexte position, bool etendre) {
  FCurseur = Borner(position);
  // The anchor follows unless the selection is being extended.
  if (!etendre) FAncre = FCurseur;
  AssurerVisible(FCurseur);
  viewport()->update();
  SignalerSelection();
}

void TVueRapport::mousePressEvent(QMouseEvent* event) {
  // Another button leaves the selection alone, so the context menu can still copy it.
  if (event->button() != Qt::LeftButton) {
    QAbstractScrollArea::mousePressEvent(event);
    return;
  }
  FSelectionSouris = true;
  Deplacer(PositionA(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void TVueRapport::mouseMoveEvent(QMouseEvent* event) {
  // The point may lie outside the viewport during a drag; Deplacer then scrolls towards it.
  if (FSelectionSouris && (event->buttons() & Qt::LeftButton)) Deplacer(PositionA(event->position().toPoint()), true);
}

void TVueRapport::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) FSelectionSouris = false;
}

void TVueRapport::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || NbLignes() == 0) return;
  const TPositionTexte p = PositionA(event->position().toPoint());
  const QString texte = Texte(p.ligne);
  const auto mot = [&texte](int c) { return DansMot(texte, c); };
  int debut = p.colonne;
  int fin = p.colonne;
  // the word under the pointer, or the one that it just passed
  if (!mot(debut) && mot(debut - 1)) debut = GraphemePrecedent(texte, debut);
  // In "ab cd" with the place at 2, the space is no word but "b" before it is: the start steps
  // back to 1, then 0, and the end runs forward from 0 to 2, selecting "ab".
  if (mot(debut)) {
    while (mot(debut - 1)) debut = GraphemePrecedent(texte, debut);
    fin = debut;
    while (mot(fin)) fin = GraphemeSuivant(texte, fin);
  } else if (debut < texte.size()) {
    // Away from a word, the single character there is selected; at the end of the line, nothing.
    fin = GraphemeSuivant(texte, debut);
  }
  FAncre = {p.ligne, debut};
  FCurseur = {p.ligne, fin};
  // A move before the button comes up must not replace the word by a drag.
  FSelectionSouris = false;
  viewport()->update();
  SignalerSelection();
}

// Works out where a key leads from the caret without moving it. It needs at least one line, and
// the column may not fit the new line: Borner settles that in Deplacer.
TPositionTexte TVueRapport::Voisine(int touche, bool parMot) const {
  TPositionTexte p = FCurseur;
  const int n = NbLignes();
  // At least one line, so that a page key moves the caret even in a very low view. A height of 610
  // with a step of 20 gives 30 lines.
  const int lignesPage = std::max(viewport()->height() / std::max(verticalScrollBar()->singleStep(), 1), 1);
  switch (touche) {
    case Qt::Key_Left:
      // From Fin(), Left goes back over the last line break.
      if (p.ligne >= n) return {std::max(n - 1, 0), Longueur(n - 1)};
      if (p.colonne > 0) return {p.ligne, GraphemePrecedent(Texte(p.ligne), p.colonne)};
      return p.ligne > 0 ? TPositionTexte{p.ligne - 1, Longueur(p.ligne - 1)} : p;
    case Qt::Key_Right:
      if (p.ligne >= n) return p;
      if (p.colonne < Longueur(p.ligne)) return {p.ligne, GraphemeSuivant(Texte(p.ligne), p.colonne)};
      return p.ligne + 1 < n ? TPositionTexte{p.ligne + 1, 0} : p;
    // The column is carried over from the current place only; once fitted to a shorter line, the
    // former one is not remembered.
    case Qt::Key_Up: return p.ligne > 0 ? TPositionTexte{p.ligne - 1, p.colonne} : TPositionTexte{0, 0};
    case Qt::Key_Down:
      return p.ligne + 1 < n ? TPositionTexte{p.ligne + 1, p.colonne} : TPositionTexte{n - 1, Longueur(n - 1)};
    case Qt::Key_PageUp: return {std::max(p.ligne - lignesPage, 0), p.colonne};
    case Qt::Key_PageDown: return {std::min(p.ligne + lignesPage, n - 1), p.colonne};
    // parMot carries the Ctrl key, which here changes Home and End alone, from the ends of the
    // line to those of the text.
    case Qt::Key_Home: return parMot ? TPositionTexte{0, 0} : TPositionTexte{p.ligne, 0};
    case Qt::Key_End:
      return parMot ? TPositionTexte{n - 1, Longueur(n - 1)} : TPositionTexte{p.ligne, Longueur(p.ligne)};
    default: return p;
  }
}

void TVueRapport::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    Copier();
    return;
  }
  if (event->matches(QKeySequence::SelectAll)) {
    ToutSelectionner();
    return;
  }
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
      // Voisine counts back from the last line, so an empty view must not reach it.
      if (NbLignes() > 0) {
        const bool ctrl = event->modifiers() & Qt::ControlModifier;
        // a page key turns the page as well as moving the caret, as text controls do
        if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
          QScrollBar* v = verticalScrollBar();
          v->setValue(v->value() + (event->key() == Qt::Key_PageDown ? v->pageStep() : -v->pageStep()));
        }
        Deplacer(Voisine(event->key(), ctrl), event->modifiers() & Qt::ShiftModifier);
      }
      // The key is used up even in an empty view, and does not reach the base class, which would
      // scroll by itself.
      return;
    default: QAbstractScrollArea::keyPressEvent(event);
  }
}

std::unique_ptr<QMenu> TVueRapport::CreerMenuContexte() {
  auto menu = std::make_unique<QMenu>(this);
  QAction* copier = menu->addAction(tr("Copier"));
  copier->setShortcut(QKeySequence::Copy);
  // The states are set when the menu is made, so each opening needs a new menu.
  copier->setEnabled(!SelectionVide());
  connect(copier, &QAction::triggered, this, &TVueRapport::Copier);
  QAction* tout = menu->addAction(tr("Tout sélectionner"));
  tout->setShortcut(QKeySequence::SelectAll);
  tout->setEnabled(NbLignes() > 0);
  connect(tout, &QAction::triggered, this, &TVueRapport::ToutSelectionner);
  return menu;
}

// exec returns once the menu is closed, and the temporary owner keeps the menu alive until then.
void TVueRapport::contextMenuEvent(QContextMenuEvent* event) { CreerMenuContexte()->exec(event->globalPos()); }

void TVueRapport::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  // The caret is painted only with the focus, so gaining or losing it needs a repaint.
  viewport()->update();
}

void TVueRapport::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}
