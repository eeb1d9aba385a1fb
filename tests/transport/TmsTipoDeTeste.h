#pragma once
// A data type made in a test from its members, such as a reply or a page of a service's form
// around one of the service's own types or lists. Each N keeps its own type.
#include "net/SoapTyped.h"

#include <initializer_list>
#include <vector>

class ObjetoDeTeste final : public soap::TRemotable {
public:
    explicit ObjetoDeTeste(const soap::TTypeInfo *t) : soap::TRemotable(t) {}
};

template <int N>
const soap::TTypeInfo &tipoDeTeste(const char *name, const char *ns, std::initializer_list<soap::TMemberInfo> members)
{
    static std::vector<soap::TMemberInfo> membros;
    static soap::TTypeInfo tipo;
    membros.assign(members);
    tipo = {name, name, ns, membros.data(), int(membros.size()), [] { return static_cast<soap::TRemotable *>(new ObjetoDeTeste(&tipo)); }};
    return tipo;
}

// The data-contract namespace of the reply wrappers and pages.
inline constexpr const char *kNamespaceZaz = "http://schemas.datacontract.org/2004/07/ZAZ.WebService";
