// The loads service's CT-e, invoice, document and accounting records as they are written, read
// back and freed: only what was assigned, nil and empty arrays, the like-named fields of their own
// types, the XML names shared across namespaces, and the two envelopes read from answers.
#include "TestSupport.h"
#include "CargasEscrita.h"
#include "net/Soap.h"
#include "transport/cargas/Cargas.h"

#include <QDomDocument>
#include <gtest/gtest.h>

using namespace tms::cargas;
using namespace cargas_teste;

namespace {

// Fills CT-e, invoice, accounting and document-set records by hand, writes them, and checks the
// result as DOM elements or, after reading it back, through the getters. Where only a field's kind
// or a type's XML name matters, the type information is checked directly. Ownership runs through
// the tests: records are handed to a parent as plain pointers, and freeing the outermost one must
// free what hangs below it, which Contagem makes visible. The envelopes are read from literal
// answers that resposta wraps in a result element.
const QString kZaz = soap::DataContractNamespace(QStringLiteral("ZAZ.WebService"));

// An answer's result element as the service writes it, read as T.
template <class T>
std::unique_ptr<T> resposta(const QByteArray &content)
{
    // Content can use a for the envelope's fields and i for nil; payload records sit in other
    // namespaces and bring their own declarations.
    const QByteArray xml = "<BuscarResult xmlns=\"http://tempuri.org/\" xmlns:a=\"" + kZaz.toUtf8() + "\" xmlns:i=\"" + kXsi.toUtf8() + "\">"
                           + content + "</BuscarResult>";
    std::unique_ptr<soap::TRemotable> o = soap::XmlToObject(xml, T::StaticTypeInfo());
    return std::unique_ptr<T>(static_cast<T *>(o.release()));
}

}  // namespace

TEST(CargasDocumentos, OnlyAssignedFieldsAreWrittenNilAndEmptyArraysToo)
{
    QDomDocument doc;
    // A CT-e with its key and number: those two elements, in declaration order.
    CTe3 c;
    // Numero is set before Chave, yet the list below has Chave first: the output does not follow
    // the order of the calls. Comparing the whole list also shows that no third field slipped in.
    c.setNumero(4711);
    c.setChave(QStringLiteral("35261212345678000190570010000047111000047110"));
    QDomElement r = raiz(c, doc);
    EXPECT_EQ(filhos(r), QStringList({QStringLiteral("Chave"), QStringLiteral("Numero")}));
    EXPECT_EQ(r.firstChildElement(QStringLiteral("Numero")).text(), QStringLiteral("4711"));
    EXPECT_EQ(r.firstChildElement().namespaceURI(), ns("Dominio.ObjetosDeValor.Embarcador.CTe"));

    // Duplicata assigned nothing is nil; an empty NF-e list is written with no items.
    c.setDuplicata(nullptr);
    // An empty list and a null record differ on the wire: NFEs becomes an element with neither
    // children nor a nil mark, Duplicata an element with the nil mark.
    c.setNFEs({});
    r = raiz(c, doc);
    EXPECT_EQ(filhos(r), QStringList({QStringLiteral("Chave"), QStringLiteral("Duplicata"), QStringLiteral("NFEs"), QStringLiteral("Numero")}));
    EXPECT_TRUE(nil(r.firstChildElement(QStringLiteral("Duplicata"))));
    EXPECT_TRUE(filhos(r.firstChildElement(QStringLiteral("NFEs"))).isEmpty());
    EXPECT_FALSE(nil(r.firstChildElement(QStringLiteral("NFEs"))));
    // Reading back has to keep three states apart: assigned null (Duplicata), assigned empty
    // (NFEs) and never written (Serie and CTeAnulacao).
    std::unique_ptr<CTe3> lido = releia(c);
    EXPECT_TRUE(lido->Duplicata_Specified());
    EXPECT_EQ(lido->Duplicata(), nullptr);
    EXPECT_TRUE(lido->NFEs_Specified());
    EXPECT_TRUE(lido->NFEs().isEmpty());
    EXPECT_FALSE(lido->Serie_Specified());
    EXPECT_FALSE(lido->CTeAnulacao_Specified());

    // An invoice of a load with its key alone; its stub assigned nothing is nil.
    NotaFiscal5 n;
    n.setChave(QStringLiteral("35261212345678000190550010000001231000001230"));
    r = raiz(n, doc);
    EXPECT_EQ(filhos(r), QStringList({QStringLiteral("Chave")}));
    EXPECT_EQ(r.firstChildElement().namespaceURI(), ns("Dominio.ObjetosDeValor.Embarcador.NFe"));
    n.setCanhoto(nullptr);
    r = raiz(n, doc);
    EXPECT_EQ(filhos(r), QStringList({QStringLiteral("Canhoto"), QStringLiteral("Chave")}));
    EXPECT_TRUE(nil(r.firstChildElement(QStringLiteral("Canhoto"))));
    EXPECT_EQ(releia(n)->Canhoto(), nullptr);

    // An order's invoice with an empty product list.
    NotaFiscal4 p;
    p.setProdutos({});
    r = raiz(p, doc);
    EXPECT_EQ(filhos(r), QStringList({QStringLiteral("Produtos")}));
    EXPECT_TRUE(filhos(r.firstChildElement()).isEmpty());
    std::unique_ptr<NotaFiscal4> lp = releia(p);
    EXPECT_TRUE(lp->Produtos_Specified());
    EXPECT_TRUE(lp->Produtos().isEmpty());
}

TEST(CargasDocumentos, LikeNamedFieldsKeepTheirOwnTypes)
{
    using K = soap::TXSKind;
    // The like-named fields look interchangeable but are not: Volumes is an Int in NotaFiscal4, a
    // Decimal in NFe2 and a List in NotaFiscal5, and Protocolo is a String, an Int or a Long. Each
    // row fixes one such choice, so a kind copied from the wrong sibling fails with the class and
    // field in the message.
    const struct {
        const soap::TTypeInfo *tipo;
        const char *campo;
        K tipoDoCampo;
    } casos[] = {
        {&CTe3::StaticTypeInfo(), "DataEmissao", K::DateTime}, {&CTe3::StaticTypeInfo(), "DataCancelamento", K::DateTime},
        {&CTe3::StaticTypeInfo(), "Serie", K::String},         {&CTe3::StaticTypeInfo(), "Protocolo", K::String},
        {&CTe4::StaticTypeInfo(), "DataEmissao", K::String},   {&CTe4::StaticTypeInfo(), "DataCancelamento", K::String},
        {&CTe4::StaticTypeInfo(), "Serie", K::Int},            {&CTe4::StaticTypeInfo(), "Protocolo", K::Int},
        {&NotaFiscal4::StaticTypeInfo(), "Volumes", K::Int},   {&NFe2::StaticTypeInfo(), "Volumes", K::Decimal},
        {&NotaFiscal5::StaticTypeInfo(), "Volumes", K::List},  {&NotaFiscal4::StaticTypeInfo(), "Numero", K::Int},
        {&NotaFiscal5::StaticTypeInfo(), "Numero", K::Int},    {&NFe2::StaticTypeInfo(), "Numero", K::Int},
        {&NotaFiscal6::StaticTypeInfo(), "Numero", K::String}, {&NotaFiscal4::StaticTypeInfo(), "DataEmissao", K::DateTime},
        {&NotaFiscal6::StaticTypeInfo(), "DataEmissao", K::DateTime}, {&NotaFiscal5::StaticTypeInfo(), "DataEmissao", K::String},
        {&Documentacao2::StaticTypeInfo(), "Protocolo", K::Long}, {&Canhoto2::StaticTypeInfo(), "Protocolo", K::Int},
        {&NotaFiscal5::StaticTypeInfo(), "Protocolo", K::Int}, {&NFe2::StaticTypeInfo(), "Protocolo", K::String},
        {&CTeSubstituicao2::StaticTypeInfo(), "Emitente", K::Double},
    };
    for (const auto &c : casos) {
        const soap::TMemberInfo *m = membro(*c.tipo, c.campo);
        ASSERT_NE(m, nullptr) << c.tipo->ClassName << "." << c.campo;
        EXPECT_EQ(m->Kind, c.tipoDoCampo) << c.tipo->ClassName << "." << c.campo;
    }

    // CT-e of a document set: dates pass as the texts they are, the series is a number.
    CTe4 c;
    // In CTe4 the dates are strings, so the text comes back unchanged in its day-first form, with
    // no conversion to a date in between.
    c.setDataEmissao(QStringLiteral("17/12/2026 08:00"));
    // A null QString counts as assigned: DataCancelamento is among the written elements and is
    // specified after reading, unlike ProtocolosDePedidos, which was not set.
    c.setDataCancelamento(QString());
    c.setSerie(0);
    // The value is itself markup and must travel as escaped text. Written raw, it would become a
    // child element of XML, and the string read back would not be equal.
    c.setXML(QStringLiteral("<cteProc/>"));
    QDomDocument doc;
    const QDomElement r = raiz(c, doc);
    EXPECT_EQ(filhos(r), QStringList({QStringLiteral("DataCancelamento"), QStringLiteral("DataEmissao"), QStringLiteral("Serie"), QStringLiteral("XML")}));
    EXPECT_EQ(r.firstChildElement(QStringLiteral("Serie")).text(), QStringLiteral("0"));
    std::unique_ptr<CTe4> lido = releia(c);
    EXPECT_EQ(lido->DataEmissao(), QStringLiteral("17/12/2026 08:00"));
    EXPECT_TRUE(lido->DataCancelamento_Specified());
    EXPECT_TRUE(lido->Serie_Specified());
    EXPECT_EQ(lido->XML(), QStringLiteral("<cteProc/>"));
    EXPECT_FALSE(lido->ProtocolosDePedidos_Specified());
}

TEST(CargasDocumentos, SharedXmlNamesAreToldApartByNamespace)
{
    // Each row pairs a record with its element class, then gives the XML name and the contract
    // namespace the two share. NotaFiscal stands for three different contracts here and CTe for
    // two, so a lookup needs both parts of the name.
    confereNomes({
        {&CTe3::StaticTypeInfo(), &CTe2::StaticTypeInfo(), "CTe", "Dominio.ObjetosDeValor.Embarcador.CTe"},
        {&CTe4::StaticTypeInfo(), &CTe::StaticTypeInfo(), "CTe", "Dominio.ObjetosDeValor.WebService.CTe"},
        {&NotaFiscal5::StaticTypeInfo(), &NotaFiscal2::StaticTypeInfo(), "NotaFiscal", "Dominio.ObjetosDeValor.Embarcador.NFe"},
        {&NotaFiscal4::StaticTypeInfo(), &NotaFiscal::StaticTypeInfo(), "NotaFiscal", "Dominio.ObjetosDeValor.WebService.Carga"},
        {&NotaFiscal6::StaticTypeInfo(), &NotaFiscal3::StaticTypeInfo(), "NotaFiscal", "Dominio.ObjetosDeValor.Embarcador.CTe"},
        {&CentroResultado3::StaticTypeInfo(), &CentroResultado::StaticTypeInfo(), "CentroResultado", "Dominio.ObjetosDeValor.Embarcador.Financeiro"},
        {&CentroResultado4::StaticTypeInfo(), &CentroResultado2::StaticTypeInfo(), "CentroResultado",
         "Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil"},
        {&RetornoOfArrayOfDocumentacaooGuvdyq52::StaticTypeInfo(), &RetornoOfArrayOfDocumentacaooGuvdyq5::StaticTypeInfo(),
         "RetornoOfArrayOfDocumentacaooGuvdyq5", "ZAZ.WebService"},
        {&RetornoOfArrayOfEDINotfisYCIsJlsP2::StaticTypeInfo(), &RetornoOfArrayOfEDINotfisYCIsJlsP::StaticTypeInfo(),
         "RetornoOfArrayOfEDINotfisYCIsJlsP", "ZAZ.WebService"},
    });
}

TEST(CargasDocumentos, FreeingDocumentSetAndInvoiceFreesTheirTrees)
{
    // Counts what is made through novo and what is freed. It is declared outside the block because
    // the counts are compared after the block has freed the tree.
    Contagem c;
    {
        auto conjunto = std::make_unique<CargaDocumentos2>();
        conjunto->setPesoBruto(c.novo<soap::TXSDecimal>());
        auto *cte = c.novo<CTe4>();
        auto *anterior = c.novo<CTeAnterior2>();
        anterior->setNotas({c.novo<CTeAnteriorNota2>(), c.novo<CTeAnteriorNota2>()});
        anterior->setValorTotal(c.novo<soap::TXSDecimal>());
        cte->setDocumentosAnterior({anterior});
        cte->setDocumentos({c.novo<DocumentosCTe2>()});
        cte->setContasContabeis({c.novo<ContaContabil2>()});
        auto *centro = c.novo<CentroResultado4>();
        centro->setValor(c.novo<soap::TXSDecimal>());
        cte->setCentroResultado(centro);
        cte->setRemetente(c.novo<Pessoa2>());
        cte->setVeiculo(c.novo<Veiculo4>());
        cte->setTipoOperacao(c.novo<TipoOperacao2>());
        cte->setValorFrete(c.novo<FreteValor2>());
        cte->setAliquotaPis(c.novo<soap::TXSDecimal>());
        // Plain numbers, not records, so they add nothing to the counts.
        cte->setProtocolosDePedidos({7001, 7002});
        conjunto->setConhecimentos({cte, c.novo<CTe4>()});
        // Handing a record over must not free it: sixteen objects have been made through novo by
        // now, and they are all still alive.
        EXPECT_EQ(c.liberados, 0);
    }
    // The end of the block destroyed only conjunto directly. Equal counts mean the lower levels
    // went with it, down to the two notes inside anterior; a single object without an owner would
    // leave 15 freed of 16.
    EXPECT_EQ(c.liberados, c.feitos);

    // The first tree is gone by now, so both counts can start again from zero and the invoice is
    // counted alone.
    c = Contagem();
    {
        NotaFiscal5 n;
        n.setCanhoto(c.novo<Canhoto2>());
        n.setContabilizacao(c.novo<NotaFiscalContabilizacao2>());
        n.setEmitente(c.novo<Pessoa2>());
        n.setTransportador(c.novo<Empresa3>());
        n.setVeiculo(c.novo<Veiculo4>());
        n.setTipoCarga(c.novo<TipoCargaEmbarcador2>());
        n.setProdutos({c.novo<Produto3>(), c.novo<Produto3>()});
        n.setVolumes({c.novo<Volume2>()});
        n.setContaineres({c.novo<Container2>()});
        n.setValor(c.novo<soap::TXSDecimal>());
        n.setPesoBruto(c.novo<soap::TXSDecimal>());
    }
    EXPECT_EQ(c.liberados, c.feitos);

    // Read from the wire, the whole tree belongs to the outermost record: every decimal of the
    // invoice (29 of them) and every record below it.
    NotaFiscal5 cheia;
    int decimais = 0;
    // The decimals are found through the type information and not by setter, so a new one would be
    // filled without touching the loop and would show up in the count below. Each gets its slot
    // number as value, so no two are alike.
    for (int i = 0; i < cheia.TypeInfo()->MemberCount; ++i)
        if (cheia.TypeInfo()->Members[i].Kind == soap::TXSKind::Decimal) {
            cheia.SetSlotObject(i, new soap::TXSDecimal(QString::number(i)));
            ++decimais;
        }
    EXPECT_EQ(decimais, 29);
    cheia.setProdutos({new Produto3, new Produto3});
    std::unique_ptr<NotaFiscal5> lida = releia(cheia);
    ASSERT_EQ(lida->Produtos().size(), 2);
    // The products in the list and the decimal in its own slot have the same owner: the invoice
    // that was read, not the one that was written.
    EXPECT_EQ(lida->Produtos()[1]->Owner(), lida.get());
    EXPECT_EQ(lida->ValorICMS()->Owner(), lida.get());
}

TEST(CargasDocumentos, EnvelopesReadFromAnswersAndFreedWhole)
{
    // In the first answer b is bound to the documents contract and c, on the port, to the load
    // contract; in the second answer b itself is the load contract.
    const QByteArray docs = ns("Dominio.ObjetosDeValor.Embarcador.Documentos").toUtf8();
    const QByteArray carga = ns("Dominio.ObjetosDeValor.Embarcador.Carga").toUtf8();
    auto d = resposta<RetornoOfArrayOfDocumentacaooGuvdyq52>(
        "<a:CodigoMensagem>200</a:CodigoMensagem><a:Objeto xmlns:b=\"" + docs
        + "\"><b:Documentacao><b:CPFOperadorCarga>12345678909</b:CPFOperadorCarga><b:CargaIMO>true</b:CargaIMO>"
          "<b:PortoOrigem xmlns:c=\"" + carga + "\"/><b:Protocolo>9876543210123</b:Protocolo>"
          "<b:Viagem i:nil=\"true\"/></b:Documentacao>"
          "<b:Documentacao><b:EmailOperadorTrakingDocumentacao>doc@exemplo.com.br</b:EmailOperadorTrakingDocumentacao>"
          "<b:Protocolo>-1</b:Protocolo></b:Documentacao></a:Objeto><a:Status>true</a:Status>");
    EXPECT_EQ(d->CodigoMensagem(), 200);
    EXPECT_TRUE(d->Status());
    ASSERT_EQ(d->Objeto().size(), 2);
    Documentacao2 *primeira = d->Objeto()[0];
    // The array has no record of its own: its items belong directly to the envelope, while a port
    // belongs to the item that holds it.
    EXPECT_EQ(primeira->Owner(), d.get());
    EXPECT_EQ(primeira->CPFOperadorCarga(), QStringLiteral("12345678909"));
    EXPECT_TRUE(primeira->CargaIMO());
    EXPECT_EQ(primeira->Protocolo(), Q_INT64_C(9876543210123));  // beyond 32 bits
    // PortoOrigem came as an empty element, which makes a record with nothing in it. Viagem came
    // as nil, so it is specified but null, and PortoDestino did not come at all.
    ASSERT_NE(primeira->PortoOrigem(), nullptr);
    EXPECT_EQ(primeira->PortoOrigem()->Owner(), primeira);
    EXPECT_TRUE(primeira->Viagem_Specified());
    EXPECT_EQ(primeira->Viagem(), nullptr);
    EXPECT_FALSE(primeira->PortoDestino_Specified());
    EXPECT_EQ(d->Objeto()[1]->EmailOperadorTrakingDocumentacao(), QStringLiteral("doc@exemplo.com.br"));
    EXPECT_EQ(d->Objeto()[1]->Protocolo(), -1);
    // CargaIMO was sent for the first item only; the second must not take it over.
    EXPECT_FALSE(d->Objeto()[1]->CargaIMO_Specified());

    auto e = resposta<RetornoOfArrayOfEDINotfisYCIsJlsP2>(
        "<a:CodigoMensagem>200</a:CodigoMensagem><a:Objeto xmlns:b=\"" + carga
        + "\"><b:EDINotfis><b:DataCriacaoEDI>17/12/2026</b:DataCriacaoEDI><b:EDI>000NOTFIS</b:EDI>"
          "<b:ProtocoloCarga>5001</b:ProtocoloCarga></b:EDINotfis><b:EDINotfis><b:ProtocoloCarga>5002</b:ProtocoloCarga>"
          "</b:EDINotfis></a:Objeto><a:Status>true</a:Status>");
    ASSERT_EQ(e->Objeto().size(), 2);
    EXPECT_EQ(e->Objeto()[0]->EDI(), QStringLiteral("000NOTFIS"));
    EXPECT_EQ(e->Objeto()[0]->ProtocoloCarga(), 5001);
    EXPECT_EQ(e->Objeto()[1]->ProtocoloCarga(), 5002);
    EXPECT_FALSE(e->Objeto()[1]->EDI_Specified());
    EXPECT_EQ(e->Objeto()[1]->Owner(), e.get());

    // An envelope freed frees every record in it: counted through records it was given.
    Contagem c;
    {
        // Both envelopes live in this block and share one counter, so a leak in either shows up:
        // seven records are made, five for env and two for edi.
        RetornoOfArrayOfDocumentacaooGuvdyq52 env;
        auto *doc = c.novo<Documentacao2>();
        doc->setPortoOrigem(c.novo<Porto2>());
        doc->setPortoDestino(c.novo<Porto2>());
        doc->setViagem(c.novo<Viagem2>());
        // The first item goes in with its ports and voyage already attached, so freeing env has to
        // reach two levels down.
        env.setObjeto({doc, c.novo<Documentacao2>()});
        RetornoOfArrayOfEDINotfisYCIsJlsP2 edi;
        edi.setObjeto({c.novo<EDINotfis2>(), c.novo<EDINotfis2>()});
    }
    EXPECT_EQ(c.liberados, c.feitos);
}
