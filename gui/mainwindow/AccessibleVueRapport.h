#pragma once
// What a screen reader learns of a report view: a read-only text, its lines, its selection
// and its caret, through Qt's accessibility interfaces.

class QAccessibleInterface;
class QObject;
class QString;

// The accessibility factory of TVueRapport; installed once, by the first view made.
QAccessibleInterface* AccessibleVueRapport(const QString& classe, QObject* objet);
