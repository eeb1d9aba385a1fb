// Trip monitoring of layout R: the trip of a load list sent to the SOAP service simulator, its
// answer recorded on the load list, and the cancellation of a sent trip.
#include "ModuleFixture.h"
#include "ScriptedModal.h"
#include "SiviraFullSimulator.h"
#include "Teclado.h"
#include "TmsGolden.h"

#include "billing/U_Faturamento.h"
#include "billing/U_Romaneio_Detalhe.h"

#include "sys/Settings.h"
#include "transport/monitoring/U_IntegracaoMonitoramento.h"

#include <QDomDocument>
#include <QTemporaryDir>
#include <memory>

namespace {

// Sends and cancels a load list's trip through the module's own functions and judges the outcome
// by the load list's row, the XML copies handed back and the requests the simulator received. The
// fixture seeds one complete load list, and the tests then change a single condition by SQL or,
// for the truck, through the billing screens. The simulator, the namespace setting and the seeded
// parameters have to agree on namespace, account and address, or a send fails for another reason
// than the one tested. The last test leaves the module out and checks only how the types are
// written and read.
const QString kNs = QStringLiteral("http://sivira.teste/sivirafull/Service.asmx");

// Googletest builds a new fixture for each test, and with it a new simulator, which is why several
// tests can count on 7001 as the first trip's number.
class Monitoramento : public ModuleFixture {
protected:
    // The user and password must be the ones SetUp writes to PARAMETROS, otherwise the service
    // refuses the login.
    SiviraFullSimulator sim{kNs, QStringLiteral("ravex"), QStringLiteral("s3nh@")};

    void SetUp() override
    {
        ModuleFixture::SetUp();
        sim.cadastraVeiculo(QStringLiteral("ABC1D23"));  // load list 100's truck
        sys::setSetting(QStringLiteral("monitoramento/namespace"), kNs);
        // Client 10 has an address and coordinates of its own, client 20 has neither, and delivery
        // place 1 has a different address and position, so the trip shows which source each
        // delivery used.
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, CGC, UF, CIDADE, CEP) "
                 "VALUES (1, 'Frigorífico Teste Ltda', '11.222.333/0001-81', '11222333000181', 'TO', 'Palmas', '77001002')",
                 "INSERT INTO NOVRA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (1, 'Palmas', 'TO', 1721000)",
                 "INSERT INTO NOVRA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('77001002', 1)",
                 "INSERT INTO NOVRA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (5, 'Norte')",
                 "INSERT INTO NOVRA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, PESO_BRUTO) VALUES (9, 1, 15000.5)",
                 "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, ENDERECO, NUMERO, BAIRRO, CIDADE, LATITUDE, LONGITUDE) "
                 "VALUES (10, 'Mercado Um', '22333444000155', 'Rua A', '10', 'Centro', 'Palmas', -10.1, -48.3)",
                 "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC) VALUES (20, 'Mercado Dois', '33444555000166')",
                 "INSERT INTO NOVRA_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, ENDERECO, NUMERO, BAIRRO, CIDADE, CODIGO_LOCAL, "
                 "LATITUDE, LONGITUDE) VALUES (1, 10, 'Av B', '200', 'Sul', 'Palmas', 'L-01', -10.25, -48.4)",
                 "INSERT INTO NOVRA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, RAZAO_SOCIAL, FONE, E_MAIL) VALUES (4, 0, 'Vendedor', '6333', 'v@t.com')",
                 "INSERT INTO NOVRA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('KG', 'Quilograma')",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA) VALUES (7, 77, 'Picanha', 'KG')",
                 "INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_MONITORAMENTO_VIAGEM, LAYOUT_INTEGRACAO, WEB_SERVICE_USUARIO, "
                 "WEB_SERVICE_SENHA, CODIGO_CANCELAMENTO, TIPO_MONITORAMENTO, TEMPERATURA_MINIMA, TEMPERATURA_MAXIMA) "
                 "VALUES (1, 1, 'R', 'ravex', 's3nh@', '99', 'REFRIGERADO', -18, 0)",
                 "INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_TRANSPORTADORA, SEQUENCIAL_REGIAO_VENDA, "
                 "PLACA_VEICULO, ID_PESAGEM, DATA) VALUES (100, 1, 5, 5, 'ABC1D23', 9, TRUNC(SYSDATE) + 8/24)",
             })
            host(QString::fromUtf8(sql));
        // Bound separately because the simulator's address is known only at run time.
        host("UPDATE NOVRA_VEN.PARAMETROS SET WEB_SERVICE_URL = :u", {{"u", sim.url()}});
        // Two orders for delivery place 1, one at client 10's own address.
        pedido(1, 100, 10, 1, 2, 501, 1000.04, 1200.2);
        // Client 20's order goes to a delivery place registered for client 10, so the place and
        // not the client is what orders 1 and 2 have in common.
        pedido(2, 100, 20, 1, 3, 502, 2000.03, 800.26);
        // The 0 stands for no delivery place and is stored as NULL.
        pedido(3, 100, 10, 0, 1, 503, 10.5, 20.5);
        // Only invoice 501 gets an item here; the other two start without one.
        item(1, 1, 7, 3, 25.5, 30);
    }

    // Writes an order and its invoice under the same key n, so order 3 is also invoice row 3. The
    // delivery time is fixed, which lets the tests compare dates as text.
    void pedido(int n, int romaneio, int cliente, int local, int ordem, int nota, double valor, double peso)
    {
        host("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_LOCAL_ENTREGA, "
             "ORDEM_CARREGAMENTO, CODIGO_REPRESENTANTE, DATA_ENTREGA) VALUES (:n, :r, 1, :c, :l, :o, 4, TO_DATE('2026-12-20 08:30:00', 'YYYY-MM-DD HH24:MI:SS'))",
             {{"n", n}, {"r", romaneio}, {"c", cliente}, {"l", local ? QVariant(local) : QVariant()}, {"o", ordem}});
        // The net weight is the gross weight less 10, so order 1 has 1200.2 gross and 1190.2 net.
        host("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, NOTA_SAIDA, SERIE, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
             "SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, SITUACAO, VALOR_TOTAL, PESO_BRUTO, PESO_LIQUIDO, OBSERVACOES_CORPO) "
             "VALUES (:n, :n, :nota, '1', 1, :r, :n, :c, 'I', :v, :p, :p - 10, 'Obs')",
             {{"n", n}, {"nota", nota}, {"r", romaneio}, {"c", cliente}, {"v", valor}, {"p", peso}});
    }
    // The id is used as the item's number too. Quantity, value and weight come in that order,
    // although the statement names the weight before the value.
    void item(int id, int nota, int produto, double quantidade, double valor, double peso)
    {
        host("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, "
             "VALOR_UNITARIO, NUMERO_ITEM) VALUES (:i, :n, :p, :q, :w, :v, :i)",
             {{"i", id}, {"n", nota}, {"p", produto}, {"q", quantidade}, {"w", peso}, {"v", valor}});
    }

    struct Envio {
        QString xmlEnvio, xmlRetorno, mensagem;
        // A value that no test expects, so a protocol of 0 or -1 must have been set by the call
        // itself.
        int protocolo = 99;
    };
    // Sends for company 1 and, unless told otherwise, records the outcome on the load list.
    Envio envia(double romaneio = 100, bool grava = true)
    {
        Envio e;
        EnviaViagemMonitoramento(e.xmlEnvio, e.xmlRetorno, e.protocolo, 1, romaneio, grava, e.mensagem);
        return e;
    }
    // The tests use these columns by position: 0 status, 1 protocol, 2 and 3 date and user of the
    // sending, 4 and 5 the sent and returned XML, 6 and 7 date and user of the cancellation. A
    // number without a row gives an empty list, which must not be indexed.
    QVariantList romaneio(int n = 100)
    {
        const auto r = host("SELECT STATUS_MONITORAMENTO, PROTOCOLO_ENVIO_MONI, DATA_ENVIO_MONITORAMENTO, USUARIO_ENVIO_MONITORAMENTO, "
                            "XML_ENVIO_MONITORAMENTO, XML_RETORNO_MONITORAMENTO, DATA_CANCELAMENTO_MONI, USUARIO_CANCELAMENTO_MONI "
                            "FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :n",
                            {{"n", n}});
        return r.result.rows.empty() ? QVariantList() : QVariantList(r.result.rows[0].begin(), r.result.rows[0].end());
    }
    // The load list's truck changed as the billing clerk changes it: the load list opened from
    // the billing workspace by a double click, the old truck's weighing taken out of "Pesagem"
    // (a weighing gives the plate and locks it), the new plate typed in "Placa Veículo" and
    // "&Grava" clicked.
    void trocaPlaca(const QString &placa)
    {
        // The workspace lists a load list with something to bill: order 1's item as sold.
        host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_FATURAR, "
             "QUANTIDADE_PESO, MODO_EMBARQUE) VALUES (9101, 1, 7, 3, 3, 30, 'B')");
        executa_faturamento(nullptr, 0);
        TF_Faturamento *f = F_Faturamento;
        // An ASSERT in a helper leaves only the helper and not the test, so the caller checks the
        // stored plate afterwards.
        ASSERT_TRUE(f);
        // With the four filters on, the load list is listed whatever its billing state.
        for (TCheckBox *c : {f->cbPendentes, f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados})
            c->SetChecked(true);
        f->ReabreRomaneio(0);
        // The double click below opens the current record, so the cursor has to be on load list
        // 100 first.
        ASSERT_TRUE(f->Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 100));
        // Set from inside the dialog's handler. It stays false if the dialog does not open or does
        // not close on saving.
        bool gravou = false;
        // Must be registered before the double click, because the dialog runs while that event is
        // still being handled.
        modal->expect([&](TForm *form) {
            auto *d = qobject_cast<TF_Faturamento_Detalhe_Romaneio *>(form);
            EXPECT_TRUE(d) << ClassName(form).toStdString();
            // The expectation above does not stop the handler, so a form of another class is left
            // here before it is dereferenced.
            if (!d)
                return mrCancel;
            // Asks about the field within its form, so the answer does not depend on whether
            // something above the form is disabled.
            EXPECT_FALSE(d->DBEdit1->isEnabledTo(d)) << "the weighing's plate is locked";
            apaga(d->DBEdit13);
            // The exit handler is run by hand, as the focus does not really leave the field. It is
            // what unlocks the plate once the weighing is gone.
            d->DBEdit13->DoExit(d->DBEdit13);
            EXPECT_TRUE(d->DBEdit1->isEnabledTo(d));
            apaga(d->DBEdit1);
            digita(d->DBEdit1, placa);
            d->DBEdit1->DoExit(d->DBEdit1);
            d->B_Grava->Click();
            // The form closes itself after a successful save; one still visible means the save was
            // refused.
            gravou = !d->isVisible();
            return mrOk;
        });
        f->cxGrid1DBTableView1->OnDblClick(f->cxGrid1DBTableView1);
        // Zero means that the expected dialog really was shown.
        EXPECT_EQ(modal->pending(), 0);
        EXPECT_TRUE(gravou) << dialogs->lastText().toStdString();
    }
    // Uses the keyboard as a user would instead of setting the text from code.
    static void apaga(QLineEdit *e)
    {
        e->selectAll();
        tecla(e, Qt::Key_Backspace);
    }

    ScopedModal modal;

    // The trip as the service received it, as sent.
    QString recebida() const
    {
        // A copy of the list that lives to the end of the function, so the reference taken below
        // stays valid.
        const auto r = sim.received();
        if (r.empty())
            return QString();
        const QByteArray &b = r.back().body;
        // The search is for the bare tag, so the element must come without a prefix or attributes
        // to be found.
        const qsizetype inicio = b.indexOf("<Viagem>"), fim = b.indexOf("</Viagem>");
        // 9 is the length of the closing tag, which keeps it in the cut. The line break is added
        // for the comparison with the golden file. Without a request or a trip the result is
        // empty.
        return inicio < 0 || fim < 0 ? QString() : QString::fromUtf8(b.mid(inicio, fim + 9 - inicio)) + QLatin1Char('\n');
    }
};

TEST_F(Monitoramento, OffOrAnotherLayoutOrMissingPassword)
{
    // The second statement switches monitoring on again, so that only the layout is left to stop
    // the sending.
    for (const char *sql : {"UPDATE NOVRA_VEN.PARAMETROS SET UTILIZA_MONITORAMENTO_VIAGEM = 0",
                            "UPDATE NOVRA_VEN.PARAMETROS SET UTILIZA_MONITORAMENTO_VIAGEM = 1, LAYOUT_INTEGRACAO = 'T'"}) {
        host(QString::fromUtf8(sql));
        const Envio e = envia();
        EXPECT_EQ(e.protocolo, -1);
        // Neither case is an error for the user: there is no message, no XML and no mark on the
        // load list, just the -1.
        EXPECT_TRUE(e.mensagem.isEmpty());
        EXPECT_TRUE(e.xmlEnvio.isEmpty());
        EXPECT_TRUE(romaneio()[0].isNull());
    }
    // The layout goes back to R, so the missing password is the only reason left.
    host("UPDATE NOVRA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = 'R', WEB_SERVICE_SENHA = NULL");
    const Envio e = envia();
    EXPECT_EQ(e.mensagem, "A Senha do webservice não está parametrizado!");
    EXPECT_EQ(e.protocolo, -1);
    // Covers all three sends of this test: none of them reached the service.
    EXPECT_TRUE(sim.received().empty());
}

// Follows one accepted trip through to the returned values, the load list's row, the request as
// received and the copy that is kept.
TEST_F(Monitoramento, SentTripRecordedWithProtocolDateAndUser)
{
    const Envio e = envia();
    ASSERT_EQ(e.protocolo, 7001) << e.mensagem.toStdString();
    // The message is made of the service's Id and its text, joined by a dash.
    EXPECT_EQ(e.mensagem, "7001 - Viagem importada com sucesso");
    const QVariantList r = romaneio();
    EXPECT_EQ(r[0].toString(), "A");
    EXPECT_EQ(r[1].toInt(), 7001);
    EXPECT_FALSE(r[2].isNull());
    EXPECT_FALSE(r[3].toString().isEmpty());
    // The row must hold the same two texts that the call handed back.
    EXPECT_EQ(r[4].toString(), e.xmlEnvio);
    EXPECT_EQ(r[5].toString(), e.xmlRetorno);
    // SOAP 1.1 with the action of the service's namespace; the real password only on the wire.
    const auto rec = sim.received();
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].soapAction, '"' + (kNs + "/ImportarViagem").toUtf8() + '"');
    EXPECT_TRUE(rec[0].contentType.startsWith("text/xml"));
    // The request copy names the address as namespace and keeps the password out.
    EXPECT_TRUE(e.xmlEnvio.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
    EXPECT_TRUE(e.xmlEnvio.contains("<ImportarViagem xmlns=\"" + sim.url() + "\"><Login xmlns=\"\">ravex</Login><Senha xmlns=\"\"/>"));
    // The password element is present in the copy but empty, so the stored XML can be read without
    // giving the password away.
    EXPECT_FALSE(e.xmlEnvio.contains("s3nh@"));
    EXPECT_TRUE(e.xmlRetorno.contains("<ImportarViagemResponse xmlns=\"" + sim.url() + "\"><ImportarViagemResponse><Id>7001</Id>"));
    // The copy writes the orders' delivery time with a space and no zone, unlike the form with T
    // and Z that the types use on the wire.
    EXPECT_TRUE(e.xmlEnvio.contains("<EstimativaInicio>2026-12-20 08:30:00</EstimativaInicio>"));
}

TEST_F(Monitoramento, GoldenTripOfDeliveriesInvoicesAndItems)
{
    ASSERT_GE(envia().protocolo, 1);
    // Compares what the service received and not the copy, and prints the received trip if the two
    // differ.
    EXPECT_EQ(recebida(), golden(QStringLiteral("monitoramento_viagem.xml"))) << recebida().toStdString();
}

// The service refuses a trip of a truck not registered on the account.
TEST_F(Monitoramento, RefusedTripPendingWithBothCopies)
{
    // A first send the service takes, then the load list's truck changed to one it does not know.
    ASSERT_GE(envia().protocolo, 1);
    trocaPlaca(QStringLiteral("QWE4R56"));
    // Makes sure that the screen really stored the new plate before the refusal is put down to it.
    ASSERT_EQ(hostScalar("SELECT PLACA_VEICULO FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 100").toString(), "QWE4R56");
    const Envio e = envia();
    // 0 means that the service answered and refused; -1 is kept for sends that got no answer to
    // record.
    EXPECT_EQ(e.protocolo, 0);
    EXPECT_EQ(e.mensagem, "0 - Placa QWE4R56 não cadastrada");
    const QVariantList r = romaneio();
    EXPECT_EQ(r[0].toString(), "P");
    // Protocol, date and user of the first, accepted send must be gone, so a pending load list
    // does not show an old number such as 7001.
    EXPECT_TRUE(r[1].isNull());
    EXPECT_TRUE(r[2].isNull());
    EXPECT_TRUE(r[3].isNull());
    // Both copies are kept for a refusal too, and the returned one carries the reason.
    EXPECT_TRUE(r[4].toString().contains("<Identificador>100</Identificador>"));
    EXPECT_TRUE(r[5].toString().contains("Placa QWE4R56 não cadastrada"));
}

TEST_F(Monitoramento, TransportFailuresRecordNothing)
{
    // The fault is used up by the next request, so the send after it gets the service's ordinary
    // handling.
    sim.queueFault(QStringLiteral("Servidor indisponível"));
    Envio e = envia();
    EXPECT_EQ(e.protocolo, -1);
    EXPECT_EQ(e.mensagem, "Falha no envio do XML. Erro: Servidor indisponível");
    EXPECT_FALSE(e.xmlEnvio.isEmpty());  // the copy was made before the call
    // The status is still empty: a fault leaves the load list as if nothing had been sent.
    EXPECT_TRUE(romaneio()[0].isNull());
    // A wrong password is the service's fault too.
    host("UPDATE NOVRA_VEN.PARAMETROS SET WEB_SERVICE_SENHA = 'outra'");
    e = envia();
    EXPECT_EQ(e.mensagem, "Falha no envio do XML. Erro: Login ou senha inválidos");
    // Nobody listening.
    host("UPDATE NOVRA_VEN.PARAMETROS SET WEB_SERVICE_URL = 'http://127.0.0.1:1/sivirafull/Service.asmx'");
    // Port 1 on the loopback address is expected to have no listener. The rest of the message
    // comes from the network layer, so only its beginning is compared.
    e = envia();
    EXPECT_TRUE(e.mensagem.startsWith("Falha no envio do XML. Erro: ")) << e.mensagem.toStdString();
    EXPECT_TRUE(romaneio()[0].isNull());
}

// When a load list is split into transshipped ones, the trip is still sent under the master's
// number, but the orders come from the load lists below it.
TEST_F(Monitoramento, TransshippedLoadListsSendTheirOrders)
{
    host("UPDATE NOVRA_VEN.ROMANEIO SET POSSUI_ROMANEIO_TRANSBORDO = 1 WHERE SEQUENCIAL_ROMANEIO = 100");
    // Load list 101 names 100 as its master, which is the link that leads to its orders.
    host("INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO_MESTRE, TRANSBORDO_CARGA) VALUES (101, 1, 100, 1)");
    // Has no delivery place, and a value with two decimals for the rounding check below.
    pedido(4, 101, 20, 0, 1, 504, 77.77, 10);
    const Envio e = envia();
    ASSERT_GE(e.protocolo, 1) << e.mensagem.toStdString();
    EXPECT_TRUE(e.xmlEnvio.contains("<Numero>504</Numero>"));
    // Invoice 501 belongs to an order placed directly on load list 100, and those are left out.
    EXPECT_FALSE(e.xmlEnvio.contains("<Numero>501</Numero>"));
    // Values go out with one decimal: 77.77 becomes 77.8.
    EXPECT_TRUE(e.xmlEnvio.contains("<Valor>77.8</Valor>"));
}

TEST_F(Monitoramento, ItemsNumberedInOneByteAndGrossWeights)
{
    // 300 items: 1 to 255, then 0, 1, ...
    host("DELETE FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO");
    // All 300 go to invoice row 3, number 503, to take the sequence past the largest value of one
    // byte.
    for (int i = 1; i <= 300; ++i)
        item(i, 3, 7, 1, 1, 1);
    // Gross weight of product 7 in order 1: by allocation (tare of the entries + allocated weight).
    host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE_FATURAR, QUANTIDADE_PESO, "
         "QUANTIDADE_PESO_BRUTO, MODO_EMBARQUE) VALUES (1, 1, 7, 2, 40, 44, 'L')");
    // Gives 1.5 of tare, which together with the allocated 20 below makes the 21.5 expected for
    // invoice 501. The order's own gross weight of 44 is not used when there is an allocation.
    host("INSERT INTO NOVRA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, PESO, TARA_TOTAL) VALUES (1, 7, 20, 1.5)");
    host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO, QUANTIDADE) VALUES (1, 1, 1, 20, 1)");
    // The only item of its invoice after the delete, so it must be numbered 1 and not 400: the
    // sequence counts within the invoice.
    item(400, 1, 7, 1, 1, 1);
    // Order 2 ships by gross weight and has no allocation; order 3 by package.
    host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE_FATURAR, QUANTIDADE_PESO, "
         "QUANTIDADE_PESO_BRUTO, MODO_EMBARQUE) VALUES (2, 2, 7, 2, 40, 44.5, 'B')");
    host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE_FATURAR, QUANTIDADE_PESO, "
         "MODO_EMBARQUE) VALUES (3, 3, 7, 2, 40, 'L')");
    host("INSERT INTO NOVRA_VEN.EMBALAGEM (SEQUENCIAL_EMBALAGEM, DESCRICAO, PESO) VALUES (1, 'Caixa', 0.5)");
    // Applies to the product of all three orders, yet only order 3, with neither allocation nor
    // gross weight, is worked out from the packaging.
    host("UPDATE NOVRA_VEN.PRODUTO SET EMBALAGEM_INDIVIDUAL = 0.1, QUANTIDADE_EMBALAGEM = 10, SEQUENCIAL_EMBALAGEM = 1, TARA_PRODUCAO = 0.25");
    item(401, 2, 7, 1, 1, 1);
    const Envio e = envia();
    ASSERT_GE(e.protocolo, 1) << e.mensagem.toStdString();
    QDomDocument doc;
    // Reads the copy and not the wire, since only sequence and weight matter here.
    ASSERT_TRUE(doc.setContent(e.xmlEnvio, true));
    // Collects for each invoice number its items as "sequence/gross weight", in document order.
    QMap<QString, QStringList> porNota;
    const QDomNodeList notas = doc.elementsByTagName(QStringLiteral("NotaFiscal"));
    for (int n = 0; n < notas.count(); ++n) {
        const QDomElement nf = notas.at(n).toElement();
        const QDomNodeList itens = nf.elementsByTagName(QStringLiteral("Item"));
        for (int i = 0; i < itens.count(); ++i)
            porNota[nf.firstChildElement(QStringLiteral("Numero")).text()]
                << itens.at(i).firstChildElement(QStringLiteral("Sequencia")).text() + QLatin1Char('/')
                       + itens.at(i).firstChildElement(QStringLiteral("PesoTotalBruto")).text();
    }
    // Asserted because the checks below index up to 299.
    ASSERT_EQ(porNota["503"].size(), 300);
    EXPECT_EQ(porNota["503"][254], "255/43.5");  // 40 + (0.1 * 10 + 0.5 + 0.25) * 2
    // The 256th item wraps to 0.
    EXPECT_TRUE(porNota["503"][255].startsWith("0/"));
    // The last item is number 300, and 300 - 256 = 44.
    EXPECT_TRUE(porNota["503"][299].startsWith("44/"));
    EXPECT_EQ(porNota["501"], QStringList({"1/21.5"}));
    EXPECT_EQ(porNota["502"], QStringList({"1/44.5"}));
}

// A trip already on the road is not cancelled; the trip sent again, not yet started, is.
TEST_F(Monitoramento, CancellationRecordedOnlyWhenAccepted)
{
    ASSERT_EQ(envia().protocolo, 7001);
    // Tells the simulator that the trip has left, which is what makes it refuse the cancellation.
    sim.iniciaViagem(7001);
    QString xml, mensagem;
    int protocolo = 0;
    CancelaViagemMonitoramento(7001, QStringLiteral("100"), QString(), 1, xml, protocolo, true, mensagem);
    EXPECT_EQ(protocolo, 0);
    EXPECT_EQ(mensagem, "0 - Viagem 7001 em andamento");
    EXPECT_EQ(romaneio()[0].toString(), "A");  // a refused cancellation changes nothing
    EXPECT_EQ(romaneio()[1].toInt(), 7001);
    // Sending again gives the load list a new trip number, and this trip has not started.
    ASSERT_EQ(envia().protocolo, 7002);
    CancelaViagemMonitoramento(7002, QStringLiteral("100"), QString(), 1, xml, protocolo, true, mensagem);
    // An accepted cancellation gives back the trip's own number, a refused one 0.
    EXPECT_EQ(protocolo, 7002);
    const QVariantList r = romaneio();
    EXPECT_EQ(r[0].toString(), "C");
    // Date and user of the cancellation have columns of their own, apart from those of the
    // sending.
    EXPECT_FALSE(r[6].isNull());
    EXPECT_FALSE(r[7].toString().isEmpty());
    EXPECT_TRUE(xml.contains("<CancelarViagemResponse xmlns=\"" + sim.url() + "\">"));
    const auto rec = sim.received();
    // The 99 is the CODIGO_CANCELAMENTO seeded in SetUp; the calls above do not name it.
    EXPECT_TRUE(rec.back().body.contains("<Anomalia>99</Anomalia>"));
}

// The service cancels only a trip it imported and that has not left: an Id it never gave, another
// load list's Identificador, a trip on the road or cancelled before is refused with Id 0 and its
// message and leaves the load list as it was; the vehicles and trips it holds survive a restart.
TEST_F(Monitoramento, TheServiceCancelsOnlyATripItImported)
{
    // Declared before the simulator, so the folder is removed only after the simulator that uses
    // its file is gone.
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("sivira.json"));
    // Takes the place of the fixture's simulator, which keeps no file here; the parameters are
    // pointed at it two lines further down.
    auto servico = std::make_unique<SiviraFullSimulator>(kNs, QStringLiteral("ravex"), QStringLiteral("s3nh@"), arquivo);
    servico->cadastraVeiculo(QStringLiteral("ABC1D23"));
    host("UPDATE NOVRA_VEN.PARAMETROS SET WEB_SERVICE_URL = :u", {{"u", servico->url()}});
    ASSERT_EQ(envia().protocolo, 7001);
    // Restarted: the same file, another address; it still knows the truck (7002 imported) and
    // the trip it started, which it no longer cancels.
    servico = std::make_unique<SiviraFullSimulator>(kNs, QStringLiteral("ravex"), QStringLiteral("s3nh@"), arquivo);
    // Each restart listens on another address, so the parameter has to follow or the send would go
    // to a server that is gone.
    host("UPDATE NOVRA_VEN.PARAMETROS SET WEB_SERVICE_URL = :u", {{"u", servico->url()}});
    ASSERT_EQ(envia().protocolo, 7002);
    servico->iniciaViagem(7002);
    // The new simulator is built before the old one is destroyed, so the started trip must already
    // be in the file at this moment.
    servico = std::make_unique<SiviraFullSimulator>(kNs, QStringLiteral("ravex"), QStringLiteral("s3nh@"), arquivo);
    host("UPDATE NOVRA_VEN.PARAMETROS SET WEB_SERVICE_URL = :u", {{"u", servico->url()}});
    // The rows run in order against the same simulator and load list. The fourth cancels 7001, and
    // the fifth repeats it to meet the trip already cancelled, so moving one changes what the next
    // should expect.
    const struct {
        int id;
        const char *identificador, *mensagem;
        int protocolo;
        const char *situacao;
    } casos[] = {
        {7003, "100", "0 - Viagem 7003 não encontrada", 0, "A"},
        {7001, "200", "0 - Viagem 7001 não encontrada", 0, "A"},
        {7002, "100", "0 - Viagem 7002 em andamento", 0, "A"},
        {7001, "100", "7001 - Viagem cancelada", 7001, "C"},
        {7001, "100", "0 - Viagem 7001 já cancelada", 0, "C"},
    };
    for (const auto &c : casos) {
        QString xml, mensagem;
        // Starts at -1, so the 0 expected for a refusal has to come from the call.
        int protocolo = -1;
        CancelaViagemMonitoramento(c.id, QString::fromLatin1(c.identificador), QString(), 1, xml, protocolo, true, mensagem);
        EXPECT_EQ(protocolo, c.protocolo) << c.mensagem;
        EXPECT_EQ(mensagem.toStdString(), c.mensagem);
        // The refused rows expect the status left by the row before: A until the cancellation, C
        // after it.
        EXPECT_EQ(romaneio()[0].toString().toStdString(), c.situacao) << c.mensagem;
    }
}

}  // namespace

#include "transport/monitoring/SiviraFullWebServiceSoap.h"

namespace {

// Writes one trip with a value of each kind and reads two small answers, straight through the
// conversion functions and without a service.
TEST(SiviraFullTypes, OptionalNillableAndPlainMembersOnTheWire)
{
    TestDatabase database;  // a settings file of its own
    sys::setSetting(QStringLiteral("monitoramento/namespace"), kNs);
    monitoramento::Viagem v;
    v.setIdentificador(QStringLiteral("100"));
    // This and the objects below are passed to their parents through the setters and are not
    // deleted here.
    auto *inicio = new soap::TXSDateTime;
    inicio->SetAsUTCDateTime(QDateTime(QDate(2026, 12, 20), QTime(8, 30)));
    v.setEstimativaInicio(inicio);
    auto *item = new monitoramento::Item;
    // 259 does not fit in one byte and becomes 3, the wrap that a long invoice's item numbers go
    // through.
    item->setSequencia(quint8(256 + 3));
    auto *nf = new monitoramento::NotaFiscal;
    nf->setItens({item});
    auto *e = new monitoramento::Entrega;
    e->setNotasFiscais({nf});
    v.setEntregas({e});
    // The prefix is taken out so that the checks can look for plain tags. xsi is left in place, as
    // the nil check needs it.
    const QString xml = QString::fromUtf8(soap::ObjectToXml(v, kNs, QStringLiteral("Viagem"))).remove(QStringLiteral("NS1:"));
    // Optional: only when set; plain: always (0); nillable without value: nil.
    EXPECT_TRUE(xml.contains("<Identificador>100</Identificador>"));
    EXPECT_FALSE(xml.contains("NumeroOrdemCarregamento"));
    EXPECT_TRUE(xml.contains("<QtdCaixas>0</QtdCaixas>"));
    EXPECT_TRUE(xml.contains("<PossuiOrdemEspecial>false</PossuiOrdemEspecial>"));
    EXPECT_TRUE(xml.contains("<InicioCarregamento xsi:nil=\"true\"/>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<EstimativaInicio>2026-12-20T08:30:00.000Z</EstimativaInicio>"));
    EXPECT_TRUE(xml.contains("<Sequencia>3</Sequencia>"));
    // A list is written as one element for the member with one element per entry inside.
    EXPECT_TRUE(xml.contains("<Entregas><Entrega>"));

    // An answer without Mensagem leaves it unspecified; a short out of range is refused.
    auto r = soap::XmlToObject(QStringLiteral("<Retorno xmlns=\"%1\"><Id>5</Id></Retorno>").arg(kNs).toUtf8(),
                               monitoramento::Retorno2::StaticTypeInfo());
    // Points into the object that r owns and is valid only as long as r is.
    auto *ret = static_cast<monitoramento::Retorno2 *>(r.get());
    EXPECT_EQ(ret->Id(), 5);
    // A missing element can be told from an empty one by this flag alone, since the text is empty
    // in both cases.
    EXPECT_FALSE(ret->Mensagem_Specified());
    EXPECT_TRUE(ret->Mensagem().isEmpty());
    // A signed 16-bit number ends at 32767, so 40000 has to raise an exception instead of wrapping
    // as the item number above does.
    EXPECT_THROW(soap::XmlToObject(QStringLiteral("<Entrega xmlns=\"%1\"><Sequencia>40000</Sequencia></Entrega>").arg(kNs).toUtf8(),
                                   monitoramento::Entrega::StaticTypeInfo()),
                 Exception);
    // Without the namespace setting nothing is written.
    sys::setSetting(QStringLiteral("monitoramento/namespace"), QString());
    // The same object was written above with the same arguments, so the cleared setting alone is
    // what makes this fail.
    EXPECT_THROW(soap::ObjectToXml(v, kNs, QStringLiteral("Viagem")), Exception);
}

}  // namespace
