#pragma once
// Writing a record of the loads service, reading it back and watching what its destruction
// frees: the helpers the record tests share.
#include "net/Soap.h"
#include "transport/cargas/Cargas.h"

#include <QDomDocument>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace cargas_teste {

inline const QString kXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

inline QString ns(const char *dotNet) { return soap::DataContractNamespace(QString::fromUtf8(dotNet)); }

inline QByteArray escrito(const soap::TRemotable &o)
{
    return soap::ObjectToXml(o, QStringLiteral("http://tempuri.org/"), QStringLiteral("r"));
}

inline QDomElement raiz(const soap::TRemotable &o, QDomDocument &doc)
{
    doc.setContent(escrito(o), true);
    return doc.documentElement();
}

// The local names of an element's children, in order.
inline QStringList filhos(const QDomElement &e)
{
    QStringList out;
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        out << c.localName();
    return out;
}

inline bool nil(const QDomElement &e) { return e.attributeNS(kXsi, QStringLiteral("nil")) == QLatin1String("true"); }

template <class T>
std::unique_ptr<T> releia(const T &o)
{
    std::unique_ptr<soap::TRemotable> lido = soap::XmlToObject(escrito(o), T::StaticTypeInfo());
    return std::unique_ptr<T>(static_cast<T *>(lido.release()));
}

// A record or value that says when it is freed.
template <class T>
class Vigia : public T {
public:
    explicit Vigia(int *liberados) : m_liberados(liberados) {}
    ~Vigia() override { ++*m_liberados; }

private:
    int *m_liberados;
};

// A member of a record type by its name; nullptr when it has none of that name.
inline const soap::TMemberInfo *membro(const soap::TTypeInfo &t, const char *nome)
{
    for (int i = 0; i < t.MemberCount; ++i)
        if (qstrcmp(t.Members[i].Name, nome) == 0)
            return &t.Members[i];
    return nullptr;
}

// Watched objects, each counted as it is made and as it is freed.
struct Contagem {
    int feitos = 0, liberados = 0;
    template <class T>
    T *novo()
    {
        ++feitos;
        return new Vigia<T>(&liberados);
    }
};

// A record type with its element class, XML name and .NET namespace.
struct NomeXml {
    const soap::TTypeInfo *tipo, *elemento;
    const char *xml, *ns;
};

// Each type and its element class bear the XML name in the namespace, and a lookup by namespace
// and XML name answers the record. Another service (the CT-e service's road drivers, the invoice
// service's branch) may have registered a class of the same name first; of this service's classes
// it is the record.
inline void confereNomes(std::initializer_list<NomeXml> nomes)
{
    tms::cargas::RegistraICargas();
    const soap::TServiceInfo &servico = tms::cargas::ServicoICargas();
    for (const NomeXml &n : nomes) {
        EXPECT_STREQ(n.tipo->XSName, n.xml) << n.tipo->ClassName;
        EXPECT_EQ(soap::ResolveNamespace(n.tipo->Namespace), ns(n.ns)) << n.tipo->ClassName;
        EXPECT_STREQ(n.elemento->XSName, n.xml);
        EXPECT_STREQ(n.elemento->Namespace, n.tipo->Namespace);
        const soap::TTypeInfo *achado = soap::RemClassRegistry().FindType(ns(n.ns), QString::fromUtf8(n.xml));
        ASSERT_NE(achado, nullptr) << n.tipo->ClassName;
        if (std::find(servico.Types, servico.Types + servico.TypeCount, achado) != servico.Types + servico.TypeCount) {
            EXPECT_EQ(achado, n.tipo) << n.tipo->ClassName;
        }
    }
}

}  // namespace cargas_teste
