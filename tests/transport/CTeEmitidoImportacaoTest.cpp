// The CT-e the transport-management simulator issues for a load of two orders, read as the
// authority's document it stands for (key, number, operation by the states of the journey, the
// parties and towns the orders were sent with, the freight's components and ICMS, the invoice and
// its one instalment due in 30 days, the authorisation), through the import's CT-e binding, then
// booked through the incoming workspace's "Multi CTe" tab as an incoming note of the carrier.
// Expected values are worked out here from the service's rules: 150.00 of freight per NF-e,
// 80% of it by weight and the rest as toll, ICMS at 12%.
#include "../incoming/NotaEntradaFixture.h"
#include "ChaveAcessoCasos.h"
#include "TmsCargaComNotas.h"
#include "TmsCteCadastros.h"
#include "TmsNotas.h"
#include "TmsSimulator.h"
#include "bindings/procCTe_v200.h"
#include "incoming/ImportacaoCteAutomatica.h"
#include "module/U_NOVRA.h"
#include "sys/Application.h"
#include "sys/Settings.h"
#include "transport/cargas/Cargas.h"
#include "transport/tms/ICTe.h"
#include "transport/tms/TransporteTMS.h"

#include <QDomDocument>
#include <QTemporaryDir>

void PrintTo(const QString &texto, std::ostream *os) { *os << '"' << texto.toStdString() << '"'; }

namespace {

using namespace tms::cargas;

const QString kCte = QStringLiteral("http://www.portalfiscal.inf.br/cte");
const QString kTransportadora = QStringLiteral("33444555000177");

// A party of an order: its document, name, registration, street, district, postcode and town.
struct Parte {
    QString documento, nome, ie, logradouro, bairro, cep, cidade;
    int ibge;
    QString uf;
    bool fisica;
};

const Parte kRemetente{QStringLiteral("60701190000104"), QStringLiteral("Frigorífico Um"), QStringLiteral("244.123.456.119"), QStringLiteral("Avenida das Indústrias"),
                       QStringLiteral("Distrito Industrial"), QStringLiteral("13069-000"), QStringLiteral("Campinas"), 3509502, QStringLiteral("SP"), false};
// The first order stays in the state, the second crosses into Paraná to a person.
const Parte kDestinatarios[] = {
    {QStringLiteral("05888777000120"), QStringLiteral("Mercado Sorocaba Ltda"), QStringLiteral("669.012.345.118"), QStringLiteral("Rua XV de Novembro"),
     QStringLiteral("Centro"), QStringLiteral("18035-000"), QStringLiteral("Sorocaba"), 3552205, QStringLiteral("SP"), false},
    {QStringLiteral("85296374100"), QStringLiteral("Marcos Ribeiro"), QString(), QStringLiteral("Rua das Flores"), QStringLiteral("Centro"),
     QStringLiteral("80020-000"), QStringLiteral("Curitiba"), 4106902, QStringLiteral("PR"), true},
};

Pessoa2 *pessoa(const Parte &p)
{
    auto *x = new Pessoa2;
    x->setCPFCNPJ(p.documento);
    x->setRazaoSocial(p.nome);
    if (!p.ie.isEmpty())
        x->setRGIE(p.ie);
    x->setTipoPessoa(p.fisica ? TipoPessoa::Fisica : TipoPessoa::Juridica);
    auto *e = new Endereco2;
    e->setLogradouro(p.logradouro);
    e->setNumero(QStringLiteral("100"));
    e->setBairro(p.bairro);
    e->setCEP(p.cep);
    auto *l = new Localidade2;
    l->setDescricao(p.cidade);
    l->setIBGE(p.ibge);
    e->setCidade(l);
    x->setEndereco(e);
    return x;
}

QString digitos(QString s) { return s.remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z]"))); }

// The text of the element at a path of local names under e ("ide/CFOP").
QString em(const QDomElement &e, const QString &caminho)
{
    QDomElement x = e;
    for (const QString &nome : caminho.split(QLatin1Char('/'))) {
        x = x.firstChildElement(nome);
        if (x.isNull())
            return QStringLiteral("<ausente>");
    }
    return x.text();
}

class CTeEmitido : public NotaEntradaWorkspaceFixture {
protected:
    void SetUp() override
    {
        NotaEntradaWorkspaceFixture::SetUp();
        sys::setSettingsFile(dir.filePath(QStringLiteral("novra.ini")));
        Application()->OnException = [](std::exception_ptr) {};
        reinicia();
    }
    void TearDown() override
    {
        Application()->OnException = nullptr;
        sys::setSettingsFile(QString());
        NotaEntradaWorkspaceFixture::TearDown();
    }
    // The load 7301 handed over with its two orders, each with its parties and NF-e.
    void enviaCarga()
    {
        int notas = 0;
        tmsteste::cargaComNotas(*sim, transporte, QStringLiteral("7301"), 2, notas, [](int i, CargaIntegracao2 &c) {
            c.setRemetente(pessoa(kRemetente));
            c.setDestinatario(pessoa(kDestinatarios[i - 1]));
        });
    }
    QList<tms::cte::CTe4 *> ctes()
    {
        auto s = tms::cte::GetICTe(false, sim->serviceUrl() + QStringLiteral("/CTe.svc"), transporte.NovoHTTPRIO());
        resposta = s->BuscarCTesPorCarga(TmsSimulator::firstLoadProtocol(), tms::cte::TipoDocumentoRetorno::XML, 0, 10);
        if (!resposta || !resposta->Objeto())
            return {};
        return resposta->Objeto()->Itens();
    }
    tmscte::Executa executa()
    {
        return [this](const QString &sql, const QVariantMap &binds) { host(sql, binds); };
    }
    // The service stopped and started again on its state file.
    void reinicia()
    {
        sim.reset();
        sim = std::make_unique<TmsSimulator>(dir.filePath(QStringLiteral("tms.json")));
    }

    // The carrier of the simulator as the company registers it, with both its operations.
    static tmscte::Transportador transportador()
    {
        tmscte::Transportador t;
        t.entidade = 150;
        t.fornecedor = 15;
        t.cnpj = kTransportadora;
        t.nome = QStringLiteral("Rio Tietê");
        t.razaoSocial = QStringLiteral("Transportes Rio Tiete Ltda");
        t.cfops = {{QStringLiteral("5353"), QStringLiteral("1353")}, {QStringLiteral("6353"), QStringLiteral("2353")}};
        t.cstCte = QStringLiteral("00");
        t.cst = QStringLiteral("000");
        t.descricaoCst = QStringLiteral("Tributada integralmente");
        t.componentes = {{QStringLiteral("FRETE PESO"), 600}, {QStringLiteral("PEDAGIO"), 601}};
        t.cidades = {{3509, QStringLiteral("Campinas"), QStringLiteral("SP"), 3509502},
                     {3552, QStringLiteral("Sorocaba"), QStringLiteral("SP"), 3552205},
                     {3550, QStringLiteral("São Paulo"), QStringLiteral("SP"), 3550308},
                     {4106, QStringLiteral("Curitiba"), QStringLiteral("PR"), 4106902}};
        return t;
    }

    QTemporaryDir dir;
    std::unique_ptr<TmsSimulator> sim;
    tms::TTransporteTMS transporte{TmsSimulator::defaultToken()};
    std::unique_ptr<tms::cte::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2> resposta;
};

// Each CT-e element by element against what the orders were sent with and the service's rules.
TEST_F(CTeEmitido, WholeDocumentFromTheOrdersSent)
{
    enviaCarga();
    const auto lista = ctes();
    ASSERT_EQ(lista.size(), 2);
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(n);
        const tms::cte::CTe4 &c = *lista[n];
        const Parte &dest = kDestinatarios[n];
        const int protocolo = TmsSimulator::firstCTeProtocol() + n;
        const QString chave43 = QStringLiteral("35") + QDate::currentDate().toString(QStringLiteral("yyMM")) + kTransportadora + QStringLiteral("57001")
                                + QString::number(n + 1).rightJustified(9, QLatin1Char('0')) + QStringLiteral("1")
                                + QString::number(protocolo).rightJustified(8, QLatin1Char('0'));
        const QString chave = chave43 + QString::number(chaves::digito(chave43));
        EXPECT_EQ(c.Chave(), chave);
        const QDateTime emissao = QDateTime::fromString(c.DataEmissao(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        ASSERT_TRUE(emissao.isValid());

        QDomDocument doc;
        ASSERT_TRUE(doc.setContent(c.XML(), true)) << c.XML().toStdString();
        const QDomElement raiz = doc.documentElement();
        EXPECT_EQ(raiz.localName(), QStringLiteral("cteProc"));
        EXPECT_EQ(raiz.namespaceURI(), kCte);
        EXPECT_EQ(raiz.attribute(QStringLiteral("versao")), QStringLiteral("4.00"));
        const QDomElement inf = raiz.firstChildElement(QStringLiteral("CTe")).firstChildElement(QStringLiteral("infCte"));
        EXPECT_EQ(inf.attribute(QStringLiteral("Id")), QStringLiteral("CTe") + chave);
        EXPECT_EQ(inf.attribute(QStringLiteral("versao")), QStringLiteral("4.00"));
        // The children of infCte in the layout's order.
        QStringList filhos;
        for (QDomElement e = inf.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            filhos << e.localName();
        EXPECT_EQ(filhos, (QStringList{QStringLiteral("ide"), QStringLiteral("emit"), QStringLiteral("rem"), QStringLiteral("dest"), QStringLiteral("vPrest"),
                                       QStringLiteral("imp"), QStringLiteral("infCTeNorm")}));

        const QString offset = [&] {
            const int m = emissao.offsetFromUtc() / 60;
            return QString(m < 0 ? QLatin1Char('-') : QLatin1Char('+')) + QString::number(std::abs(m) / 60).rightJustified(2, QLatin1Char('0'))
                   + QLatin1Char(':') + QString::number(std::abs(m) % 60).rightJustified(2, QLatin1Char('0'));
        }();
        const QString dhEmi = emissao.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + offset;
        const struct {
            const char *caminho;
            QString esperado;
        } campos[] = {
            {"ide/cUF", QStringLiteral("35")},
            {"ide/cCT", QString::number(protocolo).rightJustified(8, QLatin1Char('0'))},
            {"ide/CFOP", dest.uf == kRemetente.uf ? QStringLiteral("5353") : QStringLiteral("6353")},
            {"ide/mod", QStringLiteral("57")},
            {"ide/serie", QStringLiteral("1")},
            {"ide/nCT", QString::number(n + 1)},
            {"ide/dhEmi", dhEmi},
            {"ide/cDV", chave.right(1)},
            {"ide/tpAmb", QStringLiteral("2")},
            {"ide/tpCTe", QStringLiteral("0")},
            {"ide/modal", QStringLiteral("01")},
            {"ide/tpServ", QStringLiteral("0")},
            {"ide/cMunIni", QString::number(kRemetente.ibge)},
            {"ide/xMunIni", kRemetente.cidade},
            {"ide/UFIni", kRemetente.uf},
            {"ide/cMunFim", QString::number(dest.ibge)},
            {"ide/xMunFim", dest.cidade},
            {"ide/UFFim", dest.uf},
            {"ide/indIEToma", QStringLiteral("1")},
            {"ide/toma3/toma", QStringLiteral("0")},
            {"emit/CNPJ", kTransportadora},
            {"emit/enderEmit/UF", QStringLiteral("SP")},
            {"rem/CNPJ", kRemetente.documento},
            {"rem/IE", digitos(kRemetente.ie)},
            {"rem/xNome", kRemetente.nome},
            {"rem/enderReme/xLgr", kRemetente.logradouro},
            {"rem/enderReme/cMun", QString::number(kRemetente.ibge)},
            {"rem/enderReme/xMun", kRemetente.cidade},
            {"rem/enderReme/CEP", digitos(kRemetente.cep)},
            {"rem/enderReme/UF", kRemetente.uf},
            {dest.fisica ? "dest/CPF" : "dest/CNPJ", dest.documento},
            {"dest/IE", dest.fisica ? QStringLiteral("ISENTO") : digitos(dest.ie)},
            {"dest/xNome", dest.nome},
            {"dest/enderDest/xBairro", dest.bairro},
            {"dest/enderDest/cMun", QString::number(dest.ibge)},
            {"dest/enderDest/xMun", dest.cidade},
            {"dest/enderDest/UF", dest.uf},
            {"vPrest/vTPrest", QStringLiteral("150.00")},
            {"vPrest/vRec", QStringLiteral("150.00")},
            {"imp/ICMS/ICMS00/CST", QStringLiteral("00")},
            {"imp/ICMS/ICMS00/vBC", QStringLiteral("150.00")},
            {"imp/ICMS/ICMS00/pICMS", QStringLiteral("12.00")},
            {"imp/ICMS/ICMS00/vICMS", QStringLiteral("18.00")},
            {"infCTeNorm/infCarga/vCarga", c.ValorTotalMercadoria()->NativeToXS()},
            {"infCTeNorm/infDoc/infNFe/chave", tmsnotas::chaveNFe(n + 1)},
            {"infCTeNorm/infModal/rodo/RNTRC", QStringLiteral("12345678")},
            {"infCTeNorm/cobr/fat/nFat", QString::number(n + 1)},
            {"infCTeNorm/cobr/fat/vOrig", QStringLiteral("150.00")},
            {"infCTeNorm/cobr/fat/vLiq", QStringLiteral("150.00")},
            {"infCTeNorm/cobr/dup/nDup", QStringLiteral("001")},
            {"infCTeNorm/cobr/dup/dVenc", emissao.date().addDays(30).toString(Qt::ISODate)},
            {"infCTeNorm/cobr/dup/vDup", QStringLiteral("150.00")},
        };
        for (const auto &campo : campos)
            EXPECT_EQ(em(inf, QString::fromLatin1(campo.caminho)), campo.esperado) << campo.caminho;
        EXPECT_EQ(inf.firstChildElement(QStringLiteral("infCTeNorm")).firstChildElement(QStringLiteral("infModal")).attribute(QStringLiteral("versaoModal")),
                  QStringLiteral("4.00"));
        // The due day is the one the service reports.
        EXPECT_EQ(QDate::fromString(c.DataPreviaVencimento(), QStringLiteral("dd/MM/yyyy")), emissao.date().addDays(30));
        // Two components summing to the freight: 80% by weight, the toll the rest.
        QStringList componentes;
        for (QDomElement e = inf.firstChildElement(QStringLiteral("vPrest")).firstChildElement(QStringLiteral("Comp")); !e.isNull();
             e = e.nextSiblingElement(QStringLiteral("Comp")))
            componentes << em(e, QStringLiteral("xNome")) + QLatin1Char('=') + em(e, QStringLiteral("vComp"));
        EXPECT_EQ(componentes, (QStringList{QStringLiteral("FRETE PESO=") + QString::number(150.0 * 0.8, 'f', 2),
                                            QStringLiteral("PEDAGIO=") + QString::number(150.0 - 150.0 * 0.8, 'f', 2)}));
        const QDomElement prot = raiz.firstChildElement(QStringLiteral("protCTe")).firstChildElement(QStringLiteral("infProt"));
        EXPECT_EQ(em(prot, QStringLiteral("chCTe")), chave);
        EXPECT_EQ(em(prot, QStringLiteral("nProt")), QStringLiteral("1352600") + QString::number(protocolo));
        EXPECT_EQ(em(prot, QStringLiteral("cStat")), QStringLiteral("100"));
        EXPECT_EQ(em(prot, QStringLiteral("xMotivo")), QStringLiteral("Autorizado o uso do CT-e"));
        EXPECT_EQ(em(prot, QStringLiteral("tpAmb")), QStringLiteral("2"));
        EXPECT_FALSE(em(prot, QStringLiteral("digVal")).isEmpty());

        // The import's binding reads it as it reads the authority's documents.
        IXMLDocument xml = TXMLDocument::Create();
        xml->SetXML(c.XML());
        ASSERT_NO_THROW(xml->SetActive(true));
        const procCTe_v200::IXMLCteProc proc = procCTe_v200::GetcteProc(xml);
        const auto lido = proc->Get_CTe()->Get_infCte();
        EXPECT_EQ(proc->Get_versao(), QStringLiteral("4.00"));
        EXPECT_EQ(lido->Get_emit()->Get_CNPJ(), kTransportadora);
        EXPECT_EQ(lido->Get_vPrest()->Get_Comp()->Count(), 2);
        EXPECT_EQ(lido->Get_imp()->Get_ICMS()->Get_ICMS00()->Get_vICMS(), QStringLiteral("18.00"));
        EXPECT_EQ(lido->Get_infCTeNorm()->Get_cobr()->Get_dup()->Count(), 1);
        EXPECT_EQ(lido->Get_infCTeNorm()->Get_infDoc()->Get_infNFe()->Count(), 1);
    }
    // Restarted on its state file, the service writes the same documents.
    QStringList antes;
    for (const tms::cte::CTe4 *c : lista)
        antes << c->XML();
    auto guardada = std::move(resposta);
    reinicia();
    QStringList depois;
    for (const tms::cte::CTe4 *c : ctes())
        depois << c->XML();
    EXPECT_EQ(depois, antes);
}

// Orders sent without their parties (or a town's code 0): the CT-e names the NF-e's issuer and
// recipient by their CNPJ, without addresses, and its journey starts and ends in the carrier's town.
TEST_F(CTeEmitido, OrdersWithoutPartiesTakeTheNFeAndTheCarriersTown)
{
    int notas = 0;
    tmsteste::cargaComNotas(*sim, transporte, QStringLiteral("7302"), 2, notas, [](int i, CargaIntegracao2 &c) {
        if (i == 2) {
            Parte semCidade = kDestinatarios[0];
            semCidade.ibge = 0;
            c.setDestinatario(pessoa(semCidade));
        }
    });
    const auto lista = ctes();
    ASSERT_EQ(lista.size(), 2);
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(n);
        QDomDocument doc;
        ASSERT_TRUE(doc.setContent(lista[n]->XML(), true));
        const QDomElement inf = doc.documentElement().firstChildElement(QStringLiteral("CTe")).firstChildElement(QStringLiteral("infCte"));
        EXPECT_EQ(em(inf, QStringLiteral("rem/CNPJ")), tmsnotas::EMITENTE);
        EXPECT_EQ(em(inf, QStringLiteral("rem/enderReme/cMun")), QStringLiteral("<ausente>"));
        EXPECT_EQ(em(inf, QStringLiteral("dest/CNPJ")), n == 0 ? tmsnotas::DEST : kDestinatarios[0].documento);
        EXPECT_EQ(em(inf, QStringLiteral("dest/enderDest/cMun")), QStringLiteral("<ausente>"));
        for (const char *c : {"ide/cMunIni", "ide/cMunFim"})
            EXPECT_EQ(em(inf, QString::fromLatin1(c)), QStringLiteral("3550308")) << c;
        EXPECT_EQ(em(inf, QStringLiteral("ide/CFOP")), QStringLiteral("5353"));
    }
}

// The load's CT-e import reads the load list's company's own settings, where the tab falls back
// on the head office's (company 1 a branch of 2, only 2 configured); a ledger account whose
// number is no number is refused by name, one that is keeps its number.
TEST_F(CTeEmitido, TheLoadsImportReadsItsCompanysOwnSettingsAndANumericAccount)
{
    tmscte::ImportacaoMultiCte m;
    m.empresa = 2;
    m.conta = 4102;
    m.inicioImpostos = QDate::currentDate().addDays(-1);
    host("INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (2)");
    tmscte::ligaImportacaoMultiCte(executa(), m);
    host("INSERT INTO NOVRA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (2, 1)");
    host("DELETE FROM NOVRA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1");
    const QDateTime hoje = QDateTime::currentDateTime();
    auto carga = NovaConsulta(SqlParametroMultiCteCarga());
    auto aba = NovaConsulta(SqlParametroMultiCte());
    auto mensagem = [&](TQuery *q) {
        try {
            const ParametrosMultiCte p = ConfereParametrosMultiCte(q, 1, hoje, false);
            return QStringLiteral("conta %1").arg(p.conta);
        } catch (const EConfiguracaoMultiCte &e) {
            return e.Message();
        }
    };
    EXPECT_TRUE(mensagem(carga.get()).startsWith(QStringLiteral("Não foi configurado uma \"Categoria de Entrada\""))) << mensagem(carga.get()).toStdString();
    EXPECT_EQ(mensagem(aba.get()), QStringLiteral("conta 4102"));
    // Company 1's own settings, with an account written with points (code 3105, account 3.1.05).
    host("INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, CODIGO_EMPRESA, DESCRICAO, POSSUI_CENTRO_CUSTO) "
         "VALUES (3105, '3.1.05', 1, 'Fretes sobre vendas', 0)");
    host("INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, MULTICTE_CATEGORIA, MULTICTE_CONTA_CONTABIL) VALUES (1, 1, 3105)");
    EXPECT_EQ(mensagem(carga.get()).toStdString(),
              "A \"Conta Contábil\" 3.1.05 (Fretes sobre vendas) configurada para a importação do Multi Cte não é numérica!\r"
              "Verifique em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> Distribuição Financeira -> \"Conta Contábil\".");
    host("UPDATE NOVRA_FIS.CONTA_CONTABIL SET CONTA = '31050' WHERE CODIGO_CONTA_CONTABIL = 3105");
    EXPECT_EQ(mensagem(carga.get()), QStringLiteral("conta 31050"));
}

// Each CT-e stored on a row of the load's table and booked through the "Multi CTe" tab: a note of
// the carrier for the freight, one item per component under its operation, ICMS at 12%, and one
// title for the whole freight due in 30 days.
TEST_F(CTeEmitido, BookedThroughTheMultiCteTab)
{
    tmscte::cadastraTransportador(executa(), transportador());
    tmscte::ImportacaoMultiCte m;
    m.inicioImpostos = QDate::currentDate().addDays(-1);
    tmscte::ligaImportacaoMultiCte(executa(), m);
    enviaCarga();
    const auto lista = ctes();
    ASSERT_EQ(lista.size(), 2);
    for (int n = 0; n < 2; ++n) {
        const tms::cte::CTe4 &c = *lista[n];
        const QDateTime emissao = QDateTime::fromString(c.DataEmissao(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        insereLinha(QStringLiteral("NOVRA_VEN.ITEM_MULTICTE"),
                    {{"ID_ITEM_MULTICTE", n + 1}, {"SEQUENCIAL_ROMANEIO", 500}, {"PROTOCOLO_INTEGRACAO", c.Protocolo()}, {"CTE_NUMERO", c.Numero()},
                     {"CTE_SERIE", c.Serie()}, {"CTE_CHAVE_ACESSO", c.Chave()}, {"CTE_DATA_EMISSAO", emissao}, {"CTE_SITUACAO", QStringLiteral("A")},
                     {"CTE_XML", c.XML()}, {"CTE_FINALIZADO", 0}});
    }
    cria();
    ws->FormShow();
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    ws->cxDataInicialMultiCTE->setText(QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
    ws->cxDataFinalMultiCTE->setText(hoje);
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(n);
        const tms::cte::CTe4 &c = *lista[n];
        ws->pgPrincipal->SetActivePage(ws->tsMultiCte);
        ws->btnLocalizaClick(ws->btnLocaliza);
        TQuery *q = ws->Q_MultiCTE;
        for (q->First(); !q->Eof(); q->Next())
            if (q->FieldByName(QStringLiteral("ID_ITEM_MULTICTE"))->AsInteger() == n + 1)
                break;
        ASSERT_EQ(q->FieldByName(QStringLiteral("ID_ITEM_MULTICTE"))->AsInteger(), n + 1);
        ws->btnImportarMultiCTE->Click();
        EXPECT_EQ(hostScalar("SELECT CTE_LOG_ERROS FROM NOVRA_VEN.ITEM_MULTICTE WHERE ID_ITEM_MULTICTE = :I", {{"I", n + 1}}).toString(), QString());

        const QVariant nota = hostScalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM NOVRA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :C", {{"C", c.Chave()}});
        ASSERT_FALSE(nota.isNull());
        EXPECT_EQ(hostList("SELECT CODIGO_FORNECEDOR || '/' || SEQUENCIAL_CATEGORIA_ENTRADA || '/' || NOTA_ENTRADA || '/' || ESPECIE || '/' || "
                           "TRIM(TO_CHAR(VALOR_TOTAL, '9990.00')) FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :S",
                           {{"S", nota}}),
                  QStringLiteral("15/1/%1/CTe/150.00").arg(n + 1));
        // 80% of 150.00 by weight, the rest as toll, each its own material; under automatic entry taxes
        // the operation, situation and ICMS rate are the rule's for the carrier's and the company's states.
        EXPECT_EQ(hostList("SELECT CODIGO_MATERIAL || '/' || CODIGO_NATUREZA_OPERACAO || '/' || CODIGO_SITUACAO_TRIBUTARIA || '/' || "
                           "TRIM(TO_CHAR(VALOR_TOTAL, '9990.00')) || '/' || TRIM(TO_CHAR(ICMS, '90.00')) "
                           "FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :S ORDER BY VALOR_TOTAL DESC",
                           {{"S", nota}}),
                  QStringLiteral("600/1353/000/%1/12.00,601/1353/000/%2/12.00").arg(QString::number(150.0 * 0.8, 'f', 2), QString::number(150.0 * 0.2, 'f', 2)));
        const QDate vencimento = QDateTime::fromString(c.DataEmissao(), QStringLiteral("dd/MM/yyyy HH:mm:ss")).date().addDays(30);
        EXPECT_EQ(hostList("SELECT CODIGO_FORNECEDOR || '/' || TRIM(TO_CHAR(VALOR, '9990.00')) || '/' || TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') "
                           "FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :S",
                           {{"S", nota}}),
                  QStringLiteral("15/150.00/") + vencimento.toString(QStringLiteral("dd/MM/yyyy")));
    }
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA").toInt(), 2);
    EXPECT_TRUE(dialogs->shown.empty());
}

}  // namespace
