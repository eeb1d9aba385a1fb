/*
 * Walks an object's type table and assigns its slots by index, so the values follow from the kinds
 * and not from member names. One running seed is shared by reference through the recursion, which
 * makes values differ between slots and lets an equal starting seed give an equal tree. Nested
 * objects are filled first and handed to their slot afterwards.
 */
#pragma once
// A data object of a transport-management service with every member assigned a value of its kind:
// nested records and the records of arrays filled in turn to the given depth (below it they stay empty).
#include "net/SoapTyped.h"

#include <QString>

// The depth limit ends the recursion for types that contain themselves. At depth 0 a record member
// still gets a new object, but one with nothing assigned.
inline void preenche(soap::TRemotable &obj, int depth, int &seed)
{
    const soap::TTypeInfo *t = obj.TypeInfo();
    for (int i = 0; i < t->MemberCount; ++i) {
        const soap::TMemberInfo &m = t->Members[i];
        const int n = ++seed;
        switch (m.Kind) {
        case soap::TXSKind::Int:
        case soap::TXSKind::Long:
            // Goes past 32 bits: n = 3 gives 30000000000, which a narrower type would cut.
            obj.SetSlotInt(i, m.Kind == soap::TXSKind::Long ? qint64(n) * 10000000000LL : n);
            break;
        case soap::TXSKind::Boolean:
            obj.SetSlotBool(i, n % 2 == 0);
            break;
        case soap::TXSKind::Enum:
            // The remainder keeps the value inside the enumeration: with 3 values, n = 7 gives 1.
            // Count must not be 0.
            obj.SetSlotInt(i, n % m.Enum->Count);
            break;
        case soap::TXSKind::Double:
            obj.SetSlotDouble(i, n + 0.25);
            break;
        case soap::TXSKind::String:
            obj.SetSlotString(i, QStringLiteral("texto ç %1").arg(n));
            break;
        case soap::TXSKind::Decimal:
            obj.SetSlotObject(i, new soap::TXSDecimal(QStringLiteral("%1.123456789012345678").arg(n)));
            break;
        case soap::TXSKind::DateTime: {
            auto *d = new soap::TXSDateTime;
            d->XSToNative(QStringLiteral("2026-12-17T08:00:%1").arg(n % 60, 2, 10, QLatin1Char('0')));
            obj.SetSlotObject(i, d);
            break;
        }
        case soap::TXSKind::Object: {
            soap::TRemotable *c = m.Class->Create();
            if (depth > 0)
                preenche(*c, depth - 1, seed);
            obj.SetSlotObject(i, c);
            break;
        }
        case soap::TXSKind::List:
            if (m.List->ItemKind == soap::TXSKind::Object) {
                // Two items, of which at most the first is filled, so an empty record inside an
                // array occurs too.
                QList<soap::TRemotable *> items{m.List->ItemClass->Create(), m.List->ItemClass->Create()};
                if (depth > 0)
                    preenche(*items.first(), depth - 1, seed);
                obj.SetSlotObjects(i, items);
            } else if (m.List->ItemKind == soap::TXSKind::String) {
                obj.SetSlotStrings(i, {QStringLiteral("a%1").arg(n), QStringLiteral("b")});
            } else if (m.List->ItemKind == soap::TXSKind::Enum) {
                obj.SetSlotInts(i, {0, qint64(m.List->ItemEnum->Count - 1)});
            } else {
                obj.SetSlotInts(i, {n, -n});
            }
            break;
        default:
            break;
        }
    }
}
