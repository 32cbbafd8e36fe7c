/*
 * Presents a report view to assistive technologies as a read-only text of several lines. The
 * factory at the end makes the interface object, and Qt then calls its methods with character
 * offsets. Position turns an offset into a line and a UTF-16 column and Decalage does the reverse;
 * both rely on Debuts, a table of line starts that is rebuilt when the view's generation changes.
 * Unite finds the bounds of a word, sentence or line for the methods that read text around an
 * offset. Rectangles and attributes come from the view's drawing and are empty without one.
 */
#include "mainwindow/AccessibleVueRapport.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>
#include <vector>

#include "mainwindow/VueRapport.h"

namespace {

// The view's text is every line followed by a line break; an offset counts characters (code
// points) from its start, as assistive technologies count them, where the view's columns
// count UTF-16 units.
class TAccessibleVueRapport final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
  // The role is that of an editable text; state() adds that it is read-only.
  explicit TAccessibleVueRapport(TVueRapport* vue) : QAccessibleWidget(vue, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast must be made here: it moves the pointer to the second base class, which the caller
    // can't do from a void pointer.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessible::State state() const override {
    QAccessible::State etat = QAccessibleWidget::state();
    etat.readOnly = true;
    etat.multiLine = true;
    etat.selectableText = true;
    return etat;
  }

  QString text(QAccessible::Text t) const override {
    // the whole text only on request of the value: names stay short
    if (t == QAccessible::Value) return text(0, characterCount());
    // The view's notice, when it has one, takes the place of the widget's own description.
    if (t == QAccessible::Description && !Vue()->Avis().isEmpty()) return Vue()->Avis();
    return QAccessibleWidget::text(t);
  }

  // selection
  void selection(int index, int* debut, int* fin) const override {
    *debut = *fin = 0;
    // The view has a single selection, number 0; another index, or an empty selection, gives 0 and
    // 0.
    if (index != 0 || Vue()->SelectionVide()) return;
    *debut = Decalage(Vue()->SelectionDebut());
    *fin = Decalage(Vue()->SelectionFin());
  }
  int selectionCount() const override { return Vue()->SelectionVide() ? 0 : 1; }
  // With one selection at most, adding one replaces the current one.
  void addSelection(int debut, int fin) override { setSelection(0, debut, fin); }
  void removeSelection(int index) override {
    // Removing the selection collapses it onto the caret, which stays where it is.
    if (index == 0) Vue()->FixerSelection(Vue()->Curseur(), Vue()->Curseur());
  }
  void setSelection(int index, int debut, int fin) override {
    // Position clamps both offsets, so values out of range stop at the ends of the text.
    if (index == 0) Vue()->FixerSelection(Position(debut), Position(fin));
  }

  // caret
  int cursorPosition() const override { return Decalage(Vue()->Curseur()); }
  void setCursorPosition(int position) override {
    const TPositionTexte p = Position(position);
    Vue()->FixerSelection(p, p);
  }

  // text
  QString text(int debut, int fin) const override {
    const TPositionTexte a = Position(debut);
    const TPositionTexte b = Position(fin);
    QString texte;
    // The end of the text maps to line NbLignes(), column 0, which has no text to read, hence the
    // second test. With the lines "ab" and "c", text(1, 4) takes "b" and the line break from the
    // first line, then "c" from the second.
    for (int i = a.ligne; i <= b.ligne && i < Vue()->NbLignes(); ++i) {
      const QString ligne = Vue()->Texte(i) + QLatin1Char('\n');
      const int de = i == a.ligne ? a.colonne : 0;
      const int a2 = i == b.ligne ? b.colonne : static_cast<int>(ligne.size());
      texte += ligne.mid(de, a2 - de);
    }
    return texte;
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* debut, int* fin) const override {
    Unite(offset, type, debut, fin);
    // The unit holding offset starts the text, so nothing comes before it.
    if (*debut <= 0) {
      *debut = *fin = 0;
      return {};
    }
    // The character just before this unit belongs to the preceding one, whose bounds replace those
    // found first.
    return textAtOffset(*debut - 1, type, debut, fin);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* debut, int* fin) const override {
    Unite(offset, type, debut, fin);
    // Past the last unit the answer is an empty range at the end of the text.
    if (*fin >= characterCount()) {
      *debut = *fin = characterCount();
      return {};
    }
    return textAtOffset(*fin, type, debut, fin);
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* debut, int* fin) const override {
    Unite(offset, type, debut, fin);
    return text(*debut, *fin);
  }
  int characterCount() const override {
    const std::vector<int>& debuts = Debuts();
    // The last entry is the end of the text: it counts one line break per line and is 0 for an
    // empty report.
    return debuts.back();
  }

  // geometry
  QRect characterRect(int offset) const override {
    const TDessinRapport* dessin = Vue()->Dessin();
    const TPositionTexte p = Position(offset);
    if (dessin == nullptr || p.ligne >= Vue()->NbLignes()) return {};
    const qreal gauche = dessin->XColonne(p.ligne, p.colonne);
    const QString ligne = Vue()->Texte(p.ligne);
    // A character outside the basic plane fills two UTF-16 columns, and its rectangle must span
    // both.
    const int largeur = p.colonne < ligne.size() && ligne[p.colonne].isHighSurrogate() ? 2 : 1;
    const int suivante = std::min(p.colonne + largeur, static_cast<int>(ligne.size()));
    // At the line break there is no next column to measure, so it gets a width of 4.
    const qreal droite = suivante > p.colonne ? dessin->XColonne(p.ligne, suivante) : gauche + 4;
    // The drawing's coordinates start at the report's top left corner; the margin and both scroll
    // positions bring them to the viewport, then to the screen.
    const QPoint origine = Vue()->viewport()->mapToGlobal(
        QPoint(TVueRapport::kMarge - Vue()->horizontalScrollBar()->value(), -Vue()->verticalScrollBar()->value()));
    return QRect(origine.x() + static_cast<int>(std::floor(gauche)), origine.y() + dessin->Haut(p.ligne),
                 std::max(static_cast<int>(std::ceil(droite - gauche)), 1), dessin->Hauteur(p.ligne));
  }
  int offsetAtPoint(const QPoint& point) const override {
    return Decalage(Vue()->PositionA(Vue()->viewport()->mapFromGlobal(point)));
  }
  void scrollToSubstring(int debut, int fin) override {
    // The end goes first: when both ends do not fit in the view, the later call for the start
    // decides what is seen.
    Vue()->AssurerVisible(Position(fin));
    Vue()->AssurerVisible(Position(debut));
  }
  // The attributes of the run at offset, in the names Qt's bridges translate for each
  // platform (IAccessible2's).
  QString attributes(int offset, int* debut, int* fin) const override {
    const TDessinRapport* dessin = Vue()->Dessin();
    const TPositionTexte p = Position(offset);
    if (dessin == nullptr || p.ligne >= Vue()->NbLignes()) {
      *debut = *fin = characterCount();
      return {};
    }
    // For an empty line the column asked of RunA below is max(0 - 1, 0) = 0.
    const int longueur = dessin->Longueur(p.ligne);
    // the line break takes the attributes of the line's last run, and is a unit of its own
    const TDessinRapport::TRunA run =
        dessin->RunA(p.ligne, std::min(p.colonne, std::max(longueur - 1, 0)), Vue()->palette());
    // The break's unit is one character long, right after the line's text; elsewhere the unit is
    // the whole run, its columns converted to offsets.
    if (p.colonne >= longueur) {
      *debut = Decalage({p.ligne, longueur});
      *fin = *debut + 1;
    } else {
      *debut = Decalage({p.ligne, run.debut});
      *fin = Decalage({p.ligne, run.fin});
    }
    const QFont& f = run.police;
    const QColor& c = run.couleur;
    QString famille = f.family();
    // These characters have a meaning in the attribute string. The backslash must come first, or
    // it would double those put before the others: "A,B" becomes "A\,B".
    for (const QChar special : {QLatin1Char('\\'), QLatin1Char(':'), QLatin1Char(';'), QLatin1Char(','),
                                QLatin1Char('='), QLatin1Char('"')}) {
      famille.replace(special, QLatin1Char('\\') + special);
    }
    // Each arg() fills the lowest-numbered marker left, so the calls must keep the order of the
    // markers.
    return QStringLiteral(
               "font-family:\"%1\";font-size:%2pt;font-weight:%3;font-style:%4;text-underline-style:%5;"
               "text-underline-type:%6;text-line-through-type:%7;color:rgb(%8,%9,%10);")
        .arg(famille)
        .arg(f.pointSize())
        .arg(f.bold() ? 700 : 400)
        .arg(f.italic() ? QLatin1String("italic") : QLatin1String("normal"))
        .arg(f.underline() ? QLatin1String("solid") : QLatin1String("none"))
        .arg(f.underline() ? QLatin1String("single") : QLatin1String("none"))
        .arg(f.strikeOut() ? QLatin1String("single") : QLatin1String("none"))
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue());
  }

  // The labels that name the view, its page's label included, which is no sibling of it.
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> liees = QAccessibleWidget::relations(match);
    // The search through the window's labels is needed only when labels are asked for.
    if (!(match & QAccessible::Label)) return liees;
    for (QLabel* etiquette : Vue()->window()->findChildren<QLabel*>()) {
      // Labels with the same parent as the view are already in the base class's list and would
      // appear twice.
      if (etiquette->buddy() != Vue() || etiquette->parentWidget() == Vue()->parentWidget()) continue;
      if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(etiquette))
        liees.append({i, QAccessible::Label});
    }
    return liees;
  }

private:
  // The cast holds because the factory makes this object for a TVueRapport only.
  TVueRapport* Vue() const { return static_cast<TVueRapport*>(widget()); }

  // Where each line begins, in characters, the end of the text last; made once for a report.
  const std::vector<int>& Debuts() const {
    // The test for an empty table forces the first build whatever the view's generation is, so
    // back() has an entry to read.
    if (FGeneration != Vue()->Generation() || FDebuts.empty()) {
      FGeneration = Vue()->Generation();
      FDebuts.assign(1, 0);
      // The + 1 is the line break. The lines "ab", "" and "c" give 0, 3, 4, 6: one entry more than
      // there are lines.
      for (int i = 0; i < Vue()->NbLignes(); ++i) FDebuts.push_back(FDebuts.back() + Caracteres(Vue()->Texte(i)) + 1);
    }
    return FDebuts;
  }
  static int Caracteres(QStringView texte) {
    // A surrogate pair counts once, by its high half.
    return static_cast<int>(texte.size() -
                            std::count_if(texte.begin(), texte.end(), [](QChar c) { return c.isLowSurrogate(); }));
  }
  // The UTF-16 column of the n-th character of a line; a column inside a surrogate pair
  // does not arise.
  static int Colonne(const QString& ligne, int n) {
    // For a letter, a surrogate pair and a letter, n = 2 gives column 1 + 2 = 3.
    int colonne = 0;
    for (; n > 0 && colonne < ligne.size(); --n)
      colonne += ligne[colonne].isHighSurrogate() && colonne + 1 < ligne.size() ? 2 : 1;
    // Characters asked for beyond the line's end count one column each, as Decalage counts them on
    // the way back.
    return colonne + std::max(n, 0);
  }
  int Decalage(TPositionTexte p) const {
    const std::vector<int>& debuts = Debuts();
    // A line past the last one stands for the end of the text, the counterpart of what Position
    // returns there.
    if (p.ligne >= static_cast<int>(debuts.size()) - 1) return debuts.back();
    const QString ligne = Vue()->Texte(p.ligne);
    const int colonne = std::min(p.colonne, static_cast<int>(ligne.size()));
    return debuts[static_cast<std::size_t>(p.ligne)] + Caracteres(QStringView(ligne).left(colonne)) +
           (p.colonne - colonne);
  }
  TPositionTexte Position(int offset) const {
    const std::vector<int>& debuts = Debuts();
    offset = std::clamp(offset, 0, debuts.back());
    const int ligne = static_cast<int>(std::upper_bound(debuts.begin(), debuts.end(), offset) - debuts.begin()) - 1;
    if (ligne >= static_cast<int>(debuts.size()) - 1) return {ligne, 0};
    return {ligne, Colonne(Vue()->Texte(ligne), offset - debuts[static_cast<std::size_t>(ligne)])};
  }

  // The unit of the given kind that holds offset, within its line; a line break is a unit
  // of its own.
  void Unite(int offset, QAccessible::TextBoundaryType type, int* debut, int* fin) const {
    const std::vector<int>& debuts = Debuts();
    offset = std::clamp(offset, 0, debuts.back());
    // Without a boundary the unit is the whole text.
    if (type == QAccessible::NoBoundary) {
      *debut = 0;
      *fin = debuts.back();
      return;
    }
    const TPositionTexte p = Position(offset);
    // At the very end the unit is empty, and textAtOffset returns nothing.
    if (p.ligne >= Vue()->NbLignes()) {
      *debut = *fin = debuts.back();
      return;
    }
    const int origine = debuts[static_cast<std::size_t>(p.ligne)];
    const QString ligne = Vue()->Texte(p.ligne);
    const int nbCaracteres = Caracteres(ligne);
    // A report line is also a paragraph, and its unit includes its line break.
    if (type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary) {
      *debut = origine;
      *fin = origine + nbCaracteres + 1;
      return;
    }
    if (p.colonne >= ligne.size()) {
      *debut = offset;
      *fin = offset + 1;
      return;
    }
    // Kinds other than word and sentence fall back to graphemes, so a letter and its combining
    // marks make one unit of several characters.
    const QTextBoundaryFinder::BoundaryType genre = type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                    : type == QAccessible::SentenceBoundary
                                                        ? QTextBoundaryFinder::Sentence
                                                        : QTextBoundaryFinder::Grapheme;
    QTextBoundaryFinder chercheur(genre, ligne);
    // Starting one column further lets the search back stop at the offset itself when a unit
    // begins there. In "ab cd" at column 3, it goes from 4 back to 3, and the search forward from
    // 3 reaches 5: the word "cd".
    chercheur.setPosition(p.colonne + 1);
    const qsizetype avant = chercheur.toPreviousBoundary();
    chercheur.setPosition(p.colonne);
    const qsizetype apres = chercheur.toNextBoundary();
    // The finder gives UTF-16 columns, to be counted again as characters. When it finds no
    // boundary it returns -1, and the line's start or the end of its text is taken.
    const QStringView vue(ligne);
    *debut = origine + Caracteres(vue.left(std::max<qsizetype>(avant, 0)));
    *fin = origine + (apres < 0 ? nbCaracteres : Caracteres(vue.left(apres)));
  }

  // Both fields are mutable because Debuts() fills them from const methods.
  mutable int FGeneration = -1;
  mutable std::vector<int> FDebuts;
};

}  // namespace

QAccessibleInterface* AccessibleVueRapport(const QString& classe, QObject* objet) {
  // Qt asks for a class by name, so the name must be matched before the cast below.
  if (classe == QLatin1String("TVueRapport") && objet != nullptr && objet->isWidgetType()) {
    return new TAccessibleVueRapport(static_cast<TVueRapport*>(objet));
  }
  // A null answer lets Qt go on to its other factories.
  return nullptr;
}
