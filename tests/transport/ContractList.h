#pragma once
// A service's contract as a list written by hand, independent of the type tables and of the
// generated classes, and its comparison both ways with a generated service.
//
// The list, one entry per line ('#' starts a comment; indented lines belong to the entry above):
//   type <Class> <XML name> <namespace> [element <element class>]    ("record" is the same word)
//     <member> <type words>                    one line per member, in wire order
//     | <member> | <type words> | <occurs> |   the same as a table row
//   enum <Name> <namespace> [xml <XML name>]
//     <value> <value> ...                      in ordinal order, on one or more lines
//   list <Name> <XML name> <namespace> <item type words>
//   operation <Name> <reply class>             an operation of the interface, in its order
//     <parameter> <type words> [in <namespace>][, nillable[, empty as nil]]
//                                              one line per parameter, in wire order; a text
//                                              "empty as nil" goes as nil when empty
//   outside <name or pattern> ...              service entries this list does not describe; a
//                                              member may hold one of them that the service has
// Without an element class a type's element class bears its XML name. A namespace is a .NET
// namespace (of the data-contract base URI), @arrays, @message, a full URI or @setting:<key>[=<URI>]
// as the type table gives it.
// Type words: int, long, short, unsignedByte, double, boolean, string, decimal, dateTime, bytes,
// or text, 32-bit integer, 64-bit integer, 16-bit integer, unsigned byte, date-time, variant;
// a class or enumeration by its name, or "record T", "enumeration E"; "?" after a value type
// for a nillable value element; a list as "list of <type> (item "N")" or
// "array of <type>, items N". Backticks are ignored.
// Occurs words: optional, "optional, nillable", nillable, always. Without them strings, objects
// and lists are nillable and value elements only when marked with "?".
#include "net/SoapTyped.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace contract {

struct Member {
    QString name;
    QString type;  // int, long, short, unsignedByte, double, boolean, string, decimal, dateTime, bytes, or a name
    bool list = false;
    QString item;  // the item element of a list
    bool nillable = false;
    bool always = false;
    bool emptyAsNil = false;
    // Read without occurs words: nillable follows the convention, settled by Compare once every
    // name of the list is known (a string, object or list, or a value marked "?").
    bool conventional = false;
    bool marked = false;
};

struct Type {
    QString name, xmlName, ns, element;
    QList<Member> members;
    QString where;  // "file:line" of a read list; empty for a service's
};

struct Enumeration {
    QString name, xmlName, ns;
    QStringList values;
    QString where;
};

struct ListType {
    QString name, xmlName, ns, itemType;
    QString where;
};

// An operation: its parameters (a parameter's namespace is its type's: an object's, a list's,
// the raw content's; none for plain values) and its reply's class.
struct Parameter {
    Member member;
    QString ns;
};

struct Operation {
    QString name, reply, resultElement;
    QList<Parameter> parameters;
    QString where;
};

struct List {
    QList<Type> types;
    QList<Operation> operations;
    QList<Enumeration> enums;
    QList<ListType> lists;
    QStringList outside;  // names or wildcard patterns
};

// Reads a list's text; faults in the text (unknown words, a member type declared nowhere in the
// list) go to errors, each with its line.
List Read(const QString &text, const QString &origin, QStringList *errors);
// Reads a file; a file that does not open is an error.
List ReadFile(const QString &path, QStringList *errors);
// Appends b's entries to a.
void Merge(List &a, const List &b);

// The types (each with its element class), operations, enumerations and lists of a generated
// service.
List FromService(const soap::TServiceInfo &service);

// Every difference between what the list says and what the service has, each as one line:
// entries missing from the service, entries the service has beyond the list (save those
// matching its "outside" patterns), and within an entry its names, namespace, element class,
// members (missing, extra, out of order, type, list, item name, nillable, always) and values;
// the operations in the interface's order, their parameters in the same terms with their
// namespaces, their reply classes and result elements. A list that names no operation leaves
// the service's operations unchecked.
QStringList Compare(const List &expected, const List &actual);

// A list's text against a service: the faults of the text, then the differences.
QStringList Check(const QString &text, const QString &origin, const soap::TServiceInfo &service);
// A list kept under tests/ (a fixture path), as text; empty when it does not open.
QString FixtureText(const QString &relative);
// Whether a line of a report contains the text.
bool Reports(const QStringList &report, const QString &text);

}  // namespace contract
