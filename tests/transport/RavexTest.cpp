// The Ravex billed trip of the trip-monitoring workspace against the provider's simulator: the
// bodies of the trip, its deliveries, invoices and items checked key by key against what Ravex
// receives, the ids stored on every record, a send resumed after a failure, the failures of each
// operation, and the cancellation clearing every id of the load list.
#include "RavexFixture.h"
#include "TestSupport.h"

#include "sys/Settings.h"
#include "transport/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "transport/monitoring/U_MonitoramentoJson.h"
#include "transport/monitoring/U_Ravex.h"
#include "vcl/ComCtrls.h"

#include <QApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

namespace {

using Sim = MonitoramentoSimulator;
// The colours the tests expect of the memo lines: red for a failed or refused step, green for a
// finished or found one. Neutral news, such as a trip not found yet, is compared with
// corDestaque() instead.
const QColor kVermelho(255, 0, 0), kVerde(0, 128, 0);

// Each test starts from the same load list 600: two orders, three invoices and four items, none of
// them holding a Ravex id yet. The expected bodies repeat the values inserted here, so changing a
// number in SetUp means changing the JSON texts and the sums in the tests below.
class Ravex : public RavexFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        // Maps each resource name to its path. The look-up path ends in a slash because the
        // identificador is appended to it (".../identificador/" becomes ".../identificador/600"),
        // while the names after a colon are placeholders to be replaced. The resource is called
        // enviarEntregas although the operation that uses it is enviarEntrega, so the two names
        // cannot be swapped.
        configuraRavex({{"localizarViagemFaturadaIdentificador", "/viagens-faturadas/identificador/"},
                        {"enviarViagemFaturada", "/viagens-faturadas"},
                        {"localizarEntrega", "/viagens-faturadas/:id_viagem_monitoramento/entregas/ponto-referencia/:id_integracao_ravex_pedido"},
                        {"enviarEntregas", "/viagens-faturadas/:id_viagem_monitoramento/entregas"},
                        {"enviarNotasFiscais", "/viagens-faturadas/:id_viagem_monitoramento/entregas/:id_entrega_monitoramento/notas-fiscais"},
                        {"enviarItensNotasFiscais", "/viagens-faturadas/:id_viagem_monitoramento/entregas/:id_entrega_monitoramento/notas-fiscais/"
                                                    ":id_integracao_monitoramento_nota/itens"},
                        {"cancelarViagemFaturada", "/viagens-faturadas/:id_viagem_monitoramento/cancelar"}});
        // The owner's T-3 is expected twice in the trip body, as cooperativaId and as
        // transportadoraId. It is reached through the vehicle, whose row carries the same
        // CODIGO_PROPRIETARIO 3.
        insereLinha(QStringLiteral("NOVRA_FRO.PROPRIETARIO"), {{"CODIGO_PROPRIETARIO", 3}, {"DESCRICAO", "Agregado"}, {"ID_INTEGRACAO_RAVEX", "T-3"}});
        insereLinha(QStringLiteral("NOVRA_FRO.EQUIPAMENTO"), {{"CODIGO_EQUIPAMENTO", 7}, {"DESCRICAO", "Scania"}, {"NUMERO_PLACA", "ABC1D23"},
                                                             {"CODIGO_PROPRIETARIO", 3}, {"ID_INTEGRACAO_RAVEX", "VE-7"}});
        // The load list's number, 600, is also the identificador under which Ravex knows the trip,
        // and KM_FINAL 350 comes out as kmEstimado.
        insereLinha(QStringLiteral("NOVRA_VEN.ROMANEIO"), {{"SEQUENCIAL_ROMANEIO", 600}, {"CODIGO_EMPRESA", 1}, {"CODIGO_VEICULO", 7},
                                                          {"PLACA_VEICULO", "ABC1D23"}, {"KM_FINAL", 350}});
        insereLinha(QStringLiteral("NOVRA_FIN.TIPO_CLIENTE"), {{"SEQUENCIAL_TIPO_CLIENTE", 1}, {"DESCRICAO", "Varejo"}});
        insereLinha(QStringLiteral("NOVRA_FIN.CLIENTE"), {{"CODIGO_CLIENTE", 610}, {"RAZAO_SOCIAL", "Açougue Centro"}, {"CIDADE", "Araguaína"},
                                                         {"UF", "TO"}, {"BAIRRO", "Centro"}, {"LATITUDE", -7.19}, {"LONGITUDE", -48.2},
                                                         {"ID_INTEGRACAO_RAVEX", "PR-610"}, {"SEQUENCIAL_TIPO_CLIENTE", 1}});
        // This client has no type, district or coordinates, and its city differs from that of its
        // delivery place. The first delivery must therefore say "Palmas/TO" and not "Gurupi/TO",
        // with an empty tipoCliente, while its pontoReferenciaId PR-611 still comes from the
        // client.
        insereLinha(QStringLiteral("NOVRA_FIN.CLIENTE"), {{"CODIGO_CLIENTE", 611}, {"RAZAO_SOCIAL", "Mercado Sul"}, {"CIDADE", "Gurupi"}, {"UF", "TO"},
                                                         {"ID_INTEGRACAO_RAVEX", "PR-611"}});
        insereLinha(QStringLiteral("NOVRA_FIN.LOCAL_ENTREGA"), {{"SEQUENCIAL_LOCAL_ENTREGA", 5}, {"CODIGO_CLIENTE", 611}, {"CIDADE", "Palmas"},
                                                               {"UF", "TO"}, {"BAIRRO", "Plano Diretor"}, {"LATITUDE", -10.18}, {"LONGITUDE", -48.33}});
        // Order 6002 loads after 6001, so its delivery goes first.
        insereLinha(QStringLiteral("NOVRA_VEN.PEDIDO"), {{"SEQUENCIAL_PEDIDO", 6001}, {"SEQUENCIAL_ROMANEIO", 600}, {"CODIGO_EMPRESA", 1},
                                                        {"CODIGO_CLIENTE", 610}, {"ORDEM_CARREGAMENTO", 1}});
        insereLinha(QStringLiteral("NOVRA_VEN.PEDIDO"), {{"SEQUENCIAL_PEDIDO", 6002}, {"SEQUENCIAL_ROMANEIO", 600}, {"CODIGO_EMPRESA", 1},
                                                        {"CODIGO_CLIENTE", 611}, {"SEQUENCIAL_LOCAL_ENTREGA", 5}, {"ORDEM_CARREGAMENTO", 2}});
        // The arguments are invoice id, exit note, order, document number, gross weight, net
        // weight, value and boxes. The ids run in separate ranges (901, 801, 6001, 1001), so a
        // body or path that takes the wrong key shows up as a wrong number.
        nota(901, 801, 6001, 1001, 1234.5, 1200.25, 15000.75, 40);
        nota(902, 802, 6002, 1002, 500, 480, 2500, 10);
        // A second invoice for order 6002 with null weights and boxes. It must add nothing to the
        // trip's and the delivery's sums, yet still be sent itself: the delivery's gross weight
        // stays 500, and the trip's value grows by 300.
        nota(903, 803, 6002, 1003, QVariant(), QVariant(), 300, QVariant());
        // Invoice 902 travels under an authorised CT-e; a cancelled one over 901 does not count.
        cte(50, 77, "A", 902, "SQL:TO_DATE('01/12/2026 10:20:30', 'dd/mm/yyyy hh24:mi:ss')", 2500.5);
        cte(51, 78, "C", 901, "SQL:SYSDATE", 10);
        // The product's unit weight matters only for items not sold by the kilogram. Picanha goes
        // as KG, so its 2.5 must not show up in any item's weight, whereas Costela caixa goes as
        // CX and is multiplied by its 12.5.
        insereLinha(QStringLiteral("NOVRA_VEN.PRODUTO"), {{"SEQUENCIAL_PRODUTO", 100}, {"CODIGO_PRODUTO", 100}, {"DESCRICAO", "Picanha"},
                                                         {"PESO_BRUTO", 2.5}, {"ID_INTEGRACAO_RAVEX", "P-100"}});
        insereLinha(QStringLiteral("NOVRA_VEN.PRODUTO"), {{"SEQUENCIAL_PRODUTO", 200}, {"CODIGO_PRODUTO", 200}, {"DESCRICAO", "Costela caixa"},
                                                         {"PESO_BRUTO", 12.5}, {"ID_INTEGRACAO_RAVEX", "P-200"}});
        // Quantity and boxes differ on purpose here: 1234.5 has to come out as the item's weight
        // and 40 as its "quantidade". Items with equal figures, such as 9012 with 4 and 4, could
        // not tell the two columns apart.
        item(9011, 901, 1, "100", "Picanha", "KG", 1234.5, 12.15, 40);
        item(9012, 901, 2, "200", "Costela caixa", "CX", 4, 80, 4);
        item(9021, 902, 1, "100", "Picanha", "KG", 500, 12.15, 10);
        item(9031, 903, 1, "200", "Costela caixa", "CX", 2, 80, 2);
    }
    // Writes an invoice as two linked rows, the fiscal document and the exit note that ties it to
    // load list 600 and to its order. The amounts are QVariant so that a caller can pass
    // QVariant() for a null column, which a double could not express.
    void nota(int id, int saida, int pedido, int numero, const QVariant &bruto, const QVariant &liquido, const QVariant &valor, const QVariant &volumes)
    {
        insereLinha(QStringLiteral("NOVRA_NFE.NOTA_FISCAL"), {{"ID_NOTA_FISCAL", id}, {"SITUACAO", "A"}, {"NUMERO_DOCUMENTO", numero}, {"SERIE", "1"}});
        insereLinha(QStringLiteral("NOVRA_MAT.NOTA_SAIDA"), {{"SEQUENCIAL_NOTA_SAIDA", saida}, {"ID_NOTA_FISCAL", id}, {"NOTA_SAIDA", numero},
                                                            {"CODIGO_EMPRESA", 1}, {"SEQUENCIAL_ROMANEIO", 600}, {"SEQUENCIAL_PEDIDO", pedido},
                                                            {"PESO_BRUTO", bruto}, {"PESO_LIQUIDO", liquido}, {"VALOR_TOTAL", valor},
                                                            {"QUANTIDADE_VOLUMES", volumes}});
    }
    // Links a CT-e to an invoice through four rows that share one id: the CT-e, its trip, the
    // trip's order that names the invoice, and the row joining CT-e and order. The id differs from
    // the document number (50 against 77), and the body must carry the number. The issue date is
    // given as an SQL expression behind the "SQL:" mark.
    void cte(int id, int numero, const char *situacao, int nota, const char *emissao, double valor)
    {
        insereLinha(QStringLiteral("NOVRA_FIS.CTE"), {{"ID_CTE", id}, {"NUMERO_CTE", numero}, {"SITUACAO", situacao}, {"DATA_EMISSAO", emissao},
                                                     {"VALOR_CARGA", valor}});
        insereLinha(QStringLiteral("NOVRA_FIS.CTE_VIAGEM"), {{"ID_CTE_VIAGEM", id}, {"CODIGO_EMPRESA", 1}});
        insereLinha(QStringLiteral("NOVRA_FIS.VIAGEM_PEDIDO"), {{"ID_VIAGEM_PEDIDO", id}, {"ID_CTE_VIAGEM", id}, {"ID_NOTA_FISCAL", nota}});
        insereLinha(QStringLiteral("NOVRA_FIS.CTE_VIAGEM_PEDIDO"), {{"ID_CTE_VIAGEM_PEDIDO", id}, {"ID_CTE", id}, {"ID_VIAGEM_PEDIDO", id}});
    }
    // Takes the product code as text, as the item row holds it, and keeps quantity and number of
    // boxes as separate arguments because the item body uses both.
    void item(int id, int nota, int numero, const char *produto, const char *descricao, const char *unidade, double quantidade, double unitario,
              double volumes)
    {
        insereLinha(QStringLiteral("NOVRA_NFE.ITEM_NOTA"), {{"ID_ITEM_NOTA", id}, {"ID_NOTA_FISCAL", nota}, {"NUMERO_ITEM", numero},
                                                           {"CODIGO_PRODUTO", produto}, {"DESCRICAO", descricao}, {"UNIDADE", unidade},
                                                           {"QUANTIDADE", quantidade}, {"VALOR_UNITARIO", unitario}, {"QUANTIDADE_VOLUMES", volumes}});
    }
    TF_IntegracaoMonitoramentoViagens *abre()
    {
        // A fresh form for each step, so that no memo line, error flag or status of the step
        // before can satisfy a check. What must survive between two sends has to come from the
        // database. The pointer returned is owned by tela and dies at the next abre().
        tela.reset(CreateForm<TF_IntegracaoMonitoramentoViagens>());
        // The company, the load list and the calling form's name are set before FormShow, which is
        // called by hand here, so they are in place for whatever it opens.
        tela->vCodigoEmpresa = 1;
        tela->vSequencialRomaneio = 600;
        tela->vForm = QStringLiteral("Faturamento");
        tela->FormShow();
        return tela.get();
    }
    // Every id the load list holds: trip; deliveries; invoices; items (empty for none).
    QString ids()
    {
        // The four groups are separated by semicolons and the records inside a group by commas.
        // With nothing sent the result is "-;-,-;-,-,-;-,-,-,-": one trip, two orders, three
        // invoices, four items. Only the trip is filtered by load list, the other queries read
        // their whole table, so a row added by a test appears as one more entry.
        return hostList("SELECT NVL(ID_VIAGEM_MONITORAMENTO, '-') FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 600") + QLatin1Char(';')
               + hostList("SELECT NVL(ID_ENTREGA_MONITORAMENTO, '-') FROM NOVRA_VEN.PEDIDO ORDER BY SEQUENCIAL_PEDIDO") + QLatin1Char(';')
               + hostList("SELECT NVL(ID_INTEGRACAO_MONITORAMENTO, '-') FROM NOVRA_NFE.NOTA_FISCAL ORDER BY ID_NOTA_FISCAL") + QLatin1Char(';')
               + hostList("SELECT NVL(ID_INTEGRACAO_MONITORAMENTO, '-') FROM NOVRA_NFE.ITEM_NOTA ORDER BY ID_ITEM_NOTA");
    }
    // The ids the simulator handed out, in the same shape as ids().
    QString idsDoRavex()
    {
        // Builds the text from what the simulator holds, looking records up by their business keys
        // instead of by order of arrival. That matters for the deliveries: PR-611 is sent first,
        // but ids() lists order 6001, and so PR-610, before it.
        const Sim::ViagemRavex v = sim->viagemFaturada(QStringLiteral("600"));
        auto entrega = [&](const char *ponto) {
            for (const auto &e : v.entregas)
                if (e.corpo.value(QStringLiteral("pontoReferenciaId")).toString() == QLatin1String(ponto))
                    return e;
            // A reference Ravex never received gives an empty record, so the gap is reported by
            // the comparison with ids() and not here.
            return Sim::EntregaRavex{};
        };
        // Searches the invoices of the whole trip by number, whatever delivery they are under. It
        // would not notice an invoice filed under the wrong delivery; the first test checks that
        // through the request paths.
        auto nota = [&](const char *numero) {
            for (const auto &e : v.entregas)
                for (const auto &n : e.notas)
                    if (n.corpo.value(QStringLiteral("numero")).toString() == QLatin1String(numero))
                        return n;
            return Sim::NotaRavex{};
        };
        // Items are taken by position inside their invoice, so this relies on their being received
        // in the order of ID_ITEM_NOTA, the order ids() reads them in.
        auto item = [&](const char *numero, int i) { return QString::number(nota(numero).itens.at(size_t(i)).id); };
        return QString::number(v.id) + QLatin1Char(';') + QString::number(entrega("PR-610").id) + QLatin1Char(',') + QString::number(entrega("PR-611").id)
               + QLatin1Char(';') + QString::number(nota("1001").id) + QLatin1Char(',') + QString::number(nota("1002").id) + QLatin1Char(',')
               + QString::number(nota("1003").id) + QLatin1Char(';') + item("1001", 0) + QLatin1Char(',') + item("1001", 1) + QLatin1Char(',')
               + item("1002", 0) + QLatin1Char(',') + item("1003", 0);
    }
};

// The date-times of a body replaced by a mark, once checked for the "Z" form.
QString semDatas(QString corpo)
{
    // Matches a quoted date-time with exactly three digits of milliseconds and a final Z. One
    // written in any other form stays in the text and then fails the comparison with "<data>",
    // which is how the format gets checked without knowing the moment of sending.
    static const QRegularExpression data(QStringLiteral("\"\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z\""));
    return corpo.replace(data, QStringLiteral("\"<data>\""));
}

// Compares the bodies as raw text and not as parsed JSON, so the order of the keys, the quotes
// around numbers and the difference between null, "" and 0 all count. A new or moved key therefore
// breaks the expected strings below.
TEST_F(Ravex, EnviaSendsTheTripItsDeliveriesInvoicesAndItemsAndStoresEveryId)
{
    // A workstation writing numbers with a decimal comma and thousands dots changes nothing.
    const LocalidadeTemporaria localidade(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // The form is created under the Brazilian locale, and the locale object lives until the end of
    // the test, so the second send runs under it too. A weight such as 1234.5 must still reach
    // Ravex in that form and not as "1.234,5".
    abre();
    tela->btn_Envia->Click();
    // The green closing line is required before going on, because the checks below would otherwise
    // fail one after another for the same cause. On failure the memo's text is printed to show
    // where the send stopped.
    ASSERT_EQ(corDe(QStringLiteral("Notas Fiscal Concluída")), kVerde) << todas().toStdString();
    const Sim::ViagemRavex v = sim->viagemFaturada(QStringLiteral("600"));
    ASSERT_NE(v.id, 0);

    // The trip: a path without placeholders goes as configured. Each value from the fixture:
    // weights and value summed over the load list's notes (1234.5 + 500 + null, 1200.25 + 480,
    // 15000.75 + 2500 + 300), boxes 40 + 10, KM_FINAL, the company's Ravex ids, the vehicle's
    // owner and the vehicle; the zeros as texts, the two flags as JSON booleans.
    const auto viagens = pedidos(QStringLiteral("POST"), QStringLiteral("/viagens-faturadas"));
    // Exactly one request may match. The deliveries, invoices and items are posted to longer paths
    // with the same beginning, so this count relies on pedidos() matching the whole path. The
    // check is an ASSERT because the next lines index the list.
    ASSERT_EQ(viagens.size(), 1u);
    EXPECT_EQ(viagens[0].contentType, QByteArrayLiteral("application/json"));
    EXPECT_TRUE(viagens[0].authorization.startsWith("Bearer "));
    EXPECT_EQ(semDatas(QString::fromUtf8(viagens[0].body)),
              QStringLiteral(R"({"identificador":"600","estimativaInicio":"<data>","estimativaFim":"<data>","temperaturaMinima":"0",)"
                             R"("temperaturaMaxima":"0","produto":"","observacoes":"","tipo":"DIS","pesoBrutoTotal":"1734.5",)"
                             R"("pesoLiquidoTotal":"1680.25","valor":"17800.75","numeroOrdemCarregamento":"","kmEstimado":"350",)"
                             R"("quantidadeCaixas":"50","possuiOrdemEspecial":false,"divisaoEmpresarial":"0","computarIndicador":true,)"
                             R"("origemId":"0","destinoId":"0","tabelaFreteId":"0","motoristaId":"0","embarcadorId":"88","unidadeId":"77",)"
                             R"("cooperativaId":"T-3","transportadoraId":"T-3","veiculoId":"VE-7","viagemPlanejadaId":"0","projetoId":"0"})"));
    // The body as built from the load list's billed-trip row.
    EXPECT_EQ(semDatas(CorpoViagemFaturada(*tela)), semDatas(QString::fromUtf8(viagens[0].body)));
    // The end is the start plus one day.
    const QJsonObject trip = viagens[0].json();
    // chopped(1) removes the final Z, so both texts are read as plain clock times and compared as
    // such. Their format has already been checked by the masked comparison above.
    const QDateTime inicio = QDateTime::fromString(trip.value(QStringLiteral("estimativaInicio")).toString().chopped(1), Qt::ISODateWithMs);
    EXPECT_EQ(QDateTime::fromString(trip.value(QStringLiteral("estimativaFim")).toString().chopped(1), Qt::ISODateWithMs), inicio.addDays(1));
    // The look-up before it: the identificador appended, as JSON too.
    const auto buscas = pedidos(QStringLiteral("GET"), QStringLiteral("/viagens-faturadas/identificador/600"));
    ASSERT_EQ(buscas.size(), 1u);
    EXPECT_EQ(buscas[0].contentType, QByteArrayLiteral("application/json"));
    // A trip that is not found is the normal state before a first send, hence the highlight colour
    // and not red, and the sending goes on.
    EXPECT_EQ(corDe(QStringLiteral("Viagem Faturada não encontrada")), TF_IntegracaoMonitoramentoViagens::corDestaque());

    // The deliveries, 6002 (loading order 2) first: its delivery place, 6001 its client and type.
    const QString trilha = QStringLiteral("/viagens-faturadas/") + QString::number(v.id);
    // The prefix is built with the id Ravex gave the trip. Finding the requests under it shows
    // that the id from the trip's answer was put into the placeholder of the later paths.
    const auto entregas = pedidos(QStringLiteral("POST"), trilha + QStringLiteral("/entregas"));
    ASSERT_EQ(entregas.size(), 2u);
    // City and state are joined as "Palmas/TO", and the weights are the sums of the order's
    // invoices: 500 for 902 plus nothing for 903, whose weights are null. The sequence follows the
    // order of sending, so order 6002 is number 1.
    EXPECT_EQ(QString::fromUtf8(entregas[0].body),
              QStringLiteral(R"({"sequencia":"1","quantidadeEstimadaNotasFiscais":"1","latitude":"-10.18","longitude":"-48.33",)"
                             R"("dataEstimadaInicioEntrega":null,"dataEstimadaFimEntrega":null,"pesoBruto":"500","pesoLiquido":"480",)"
                             R"("cubagem":0,"tipoCliente":"","cidade":"Palmas/TO","bairro":"Plano Diretor","pontoReferenciaId":"PR-611",)"
                             R"("agendamentoDataHora":null})"));
    EXPECT_EQ(QString::fromUtf8(entregas[1].body),
              QStringLiteral(R"({"sequencia":"2","quantidadeEstimadaNotasFiscais":"1","latitude":"-7.19","longitude":"-48.2",)"
                             R"("dataEstimadaInicioEntrega":null,"dataEstimadaFimEntrega":null,"pesoBruto":"1234.5","pesoLiquido":"1200.25",)"
                             R"("cubagem":0,"tipoCliente":"Varejo","cidade":"Araguaína/TO","bairro":"Centro","pontoReferenciaId":"PR-610",)"
                             R"("agendamentoDataHora":null})"));
    // Two placeholders in one path, both replaced.
    EXPECT_EQ(pedidos(QStringLiteral("GET"), trilha + QStringLiteral("/entregas/ponto-referencia/PR-61[01]")).size(), 2u);

    // The invoices, each under its own order's delivery; only 1002 carries its CT-e.
    QString entrega610, entrega611;
    // The conditional picks which of the two strings receives the id: PR-610 fills the first,
    // anything else the second. This works only because the trip has exactly two deliveries, as
    // asserted above.
    for (const auto &e : v.entregas)
        (e.corpo.value(QStringLiteral("pontoReferenciaId")).toString() == QLatin1String("PR-610") ? entrega610 : entrega611) = QString::number(e.id);
    const auto n1 = pedidos(QStringLiteral("POST"), trilha + QStringLiteral("/entregas/") + entrega610 + QStringLiteral("/notas-fiscais"));
    const auto n2 = pedidos(QStringLiteral("POST"), trilha + QStringLiteral("/entregas/") + entrega611 + QStringLiteral("/notas-fiscais"));
    ASSERT_EQ(n1.size(), 1u);
    ASSERT_EQ(n2.size(), 2u);
    // The tail common to the three invoice bodies: %1 takes the invoice's boxes and %2 the id
    // Ravex gave the delivery. Both are replaced by one arg() call, so text put in for the first
    // is not searched again for the second. It is kept apart because the CT-e keys, when present,
    // come just before it.
    const QString fim = QStringLiteral(R"("remetenteId":"88","quantidadeEstimadaItens":"%1","gerenteId":0,"supervisorId":0,"vendedorId":0,)"
                                       R"("numeroPedido":"%2"})");
    // No CT-e key at all is expected here. The only CT-e of this invoice has status "C", and the
    // keys are left out and not sent as null.
    EXPECT_EQ(QString::fromUtf8(n1[0].body),
              QStringLiteral(R"({"sequencia":"1","numero":"1001","serie":"1","tipoOperacao":"E","estimativaInicio":null,"estimativaFim":null,)"
                             R"("pesoBruto":"1234.5","pesoLiquido":"1200.25","cubagem":0,"valor":"15000.75","quantidadeCaixas":"40",)"
                             R"("observacoes":null,"numeroOrdem":null,"ordemEspecial":false,)")
                  + fim.arg(QStringLiteral("40"), entrega610));
    // The CT-e goes with its document number 77, not its id 50. Its issue time keeps the clock
    // digits of the column, 10:20:30, with milliseconds and Z added and no shift of time zone.
    EXPECT_EQ(QString::fromUtf8(n2[0].body),
              QStringLiteral(R"({"sequencia":"1","numero":"1002","serie":"1","tipoOperacao":"E","estimativaInicio":null,"estimativaFim":null,)"
                             R"("pesoBruto":"500","pesoLiquido":"480","cubagem":0,"valor":"2500","quantidadeCaixas":"10",)"
                             R"("observacoes":null,"numeroOrdem":null,"ordemEspecial":false,"numeroCte":"77",)"
                             R"("dataEmissaoCte":"2026-12-01T10:20:30.000Z","valorCte":"2500.5",)")
                  + fim.arg(QStringLiteral("10"), entrega611));
    // Null weights and boxes go as empty strings.
    EXPECT_EQ(QString::fromUtf8(n2[1].body),
              QStringLiteral(R"({"sequencia":"1","numero":"1003","serie":"1","tipoOperacao":"E","estimativaInicio":null,"estimativaFim":null,)"
                             R"("pesoBruto":"","pesoLiquido":"","cubagem":0,"valor":"300","quantidadeCaixas":"",)"
                             R"("observacoes":null,"numeroOrdem":null,"ordemEspecial":false,)")
                  + fim.arg(QString(), entrega611));

    // The items of 1001 under its invoice's id: kilograms weigh their quantity, a box 4 x 12.5.
    QString nota1001;
    // If Ravex held no invoice 1001, the id would stay empty, the path below would match nothing
    // and the ASSERT on the number of items would report it.
    for (const auto &e : v.entregas)
        for (const auto &n : e.notas)
            if (n.corpo.value(QStringLiteral("numero")).toString() == QLatin1String("1001"))
                nota1001 = QString::number(n.id);
    const auto itens = pedidos(QStringLiteral("POST"), trilha + QStringLiteral("/entregas/") + entrega610 + QStringLiteral("/notas-fiscais/") + nota1001
                                                           + QStringLiteral("/itens"));
    ASSERT_EQ(itens.size(), 2u);
    // "quantidade" is the number of boxes, 40, while both weights are the invoiced quantity,
    // 1234.5, because the unit is KG.
    EXPECT_EQ(QString::fromUtf8(itens[0].body),
              QStringLiteral(R"({"sequencia":"1","referenciaItem":"100","descricaoItem":"Picanha","unidade":"KG","valorUnitario":"12.15",)"
                             R"("quantidade":"40","pesoBruto":"1234.5","pesoLiquido":"1234.5","prioridade":"1","validoAte":null,)"
                             R"("dataFabricacao":null,"produtoId":"P-100"})"));
    EXPECT_EQ(QString::fromUtf8(itens[1].body),
              QStringLiteral(R"({"sequencia":"2","referenciaItem":"200","descricaoItem":"Costela caixa","unidade":"CX","valorUnitario":"80",)"
                             R"("quantidade":"4","pesoBruto":"50","pesoLiquido":"50","prioridade":"2","validoAte":null,)"
                             R"("dataFabricacao":null,"produtoId":"P-200"})"));

    // Every record holds the id Ravex gave it, committed.
    EXPECT_EQ(ids(), idsDoRavex());
    // An id written but not yet committed would read the same on this connection, so the end of
    // the transaction is checked as well.
    EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
    // One log entry for each of the four items of the load list.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR = 'Envio Itens da Nota Fiscal Concluído INCLUSÃO'").toInt(), 4);
    // Two deliveries were logged under this text. The query sorts by log id and the first row is
    // read, so the key found shows that order 6002 was confirmed before 6001.
    EXPECT_EQ(hostScalar("SELECT CHAVE FROM NOVRA_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR = 'Confirmação de Envio de Entrega Concluído INCLUSÃO' "
                         "ORDER BY ID_INTEGRACAO_LOG").toString(),
              QStringLiteral("6002"));

    // A second "Envia": the stored trip is not sent again, and nothing else is.
    const size_t jaRecebidos = sim->received().size();
    // The new form knows about the first send only through the stored ids, which is what makes it
    // skip the trip, the deliveries, the invoices and the items.
    abre();
    tela->btn_Envia->Click();
    EXPECT_EQ(corDe(QStringLiteral("Viagem já está integrado com Ravex")), TF_IntegracaoMonitoramentoViagens::corDestaque());
    EXPECT_EQ(corDe(QStringLiteral("Viagem Faturada encontrada")), kVerde);
    EXPECT_TRUE(linhas().contains(QStringLiteral("Entrega do pedido: 6002 já está integrado com Ravex")));
    EXPECT_TRUE(linhas().contains(QStringLiteral("Nota Fiscal Documento: 1002 Série: 1 já está integrado com Ravex")));
    EXPECT_TRUE(linhas().contains(QStringLiteral("Item Nota Fiscal: 9012 já está integrado com Ravex")));
    EXPECT_EQ(corDe(QStringLiteral("Notas Fiscal Concluída")), kVerde);
    // Looking things up again is allowed; any other method among the new requests would mean that
    // something was sent or changed a second time.
    for (size_t i = jaRecebidos; i < sim->received().size(); ++i)
        EXPECT_EQ(sim->received()[i].method, QStringLiteral("GET")) << sim->received()[i].path.toStdString();
    EXPECT_EQ(ids(), idsDoRavex());
}

// Ids are stored record by record during the send, so a failure halfway keeps what Ravex already
// accepted. The test stops the send at invoice 1002 and checks that the next one continues exactly
// there.
TEST_F(Ravex, AFailureAtTheSecondInvoiceLeavesItsRowsForTheNextEnvia)
{
    abre();
    // The real operation, with the provider failing the second invoice it is asked for.
    int vezes = 0;
    // The original operation is copied out before its entry in the table is replaced. Looked up
    // from inside the replacement, it would find the replacement itself and never end.
    const OperacaoMonitoramento real = tela->Operacoes.value(QStringLiteral("enviarNotasFiscais"));
    // Counts the calls and scripts the error just before the second one, when the trip, the
    // deliveries and the first invoice with its items have already gone through. Scripted any
    // earlier, the error would hit one of those requests, since their paths begin the same way.
    auto falhaNaSegunda = [&](TF_IntegracaoMonitoramentoViagens &t, double api, const QString &recurso) {
        if (++vezes == 2)
            sim->roteiro(QStringLiteral("/viagens-faturadas/"), 500, R"({"success":false,"message":"indisponível"})");
        return real(t, api, recurso);
    };
    tela->Operacoes[QStringLiteral("enviarNotasFiscais")] = falhaNaSegunda;
    tela->btn_Envia->Click();
    // Ravex's answer is quoted unchanged inside the red line, so the expected text contains the
    // scripted JSON as it was given.
    EXPECT_EQ(corDe(QStringLiteral(R"(Atenção! Falha no Envio de Notas Fiscais - {"success":false,"message":"indisponível"}, verique no console de )"
                                   R"(integração)")),
              kVermelho)
        << todas().toStdString();
    EXPECT_FALSE(linhas().contains(QStringLiteral("Notas Fiscal Concluída")));
    // The form keeps the pending state and the HTTP status after the failure, and the log row
    // carries the same text with " INCLUSÃO" added.
    EXPECT_EQ(tela->vIdentificador, QStringLiteral("Envio de Notas Fiscais Pendente"));
    EXPECT_EQ(tela->vStatusCode, 500);
    EXPECT_EQ(hostScalar("SELECT SITUACAO FROM NOVRA_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR = 'Envio de Notas Fiscais Pendente INCLUSÃO'").toString(),
              QStringLiteral("Integração Pendente (Servidor)"));
    // The first invoice and its items hold their ids; the second and third none.
    const QStringList partes = ids().split(QLatin1Char(';'));
    // Groups 2 and 3 of ids() are the invoices and the items. mid(1) skips invoice 1001 and mid(2)
    // its two items, which leaves two invoices and two items that must still show "-".
    EXPECT_EQ(partes.at(2).split(QLatin1Char(',')).mid(1), (QStringList{QStringLiteral("-"), QStringLiteral("-")}));
    EXPECT_EQ(partes.at(3).split(QLatin1Char(',')).mid(2), (QStringList{QStringLiteral("-"), QStringLiteral("-")}));
    EXPECT_NE(partes.at(2).split(QLatin1Char(',')).first(), QStringLiteral("-"));

    // The next "Envia" sends only the rows still without id.
    const size_t antes = sim->received().size();
    abre();
    tela->btn_Envia->Click();
    EXPECT_EQ(corDe(QStringLiteral("Notas Fiscal Concluída")), kVerde) << todas().toStdString();
    QStringList enviados;
    // Reduces each POST to "numero/referenciaItem". An invoice has only the first and an item only
    // the second, so "1002/" and "/100" tell them apart. A trip or a delivery sent again would
    // show up as a bare "/".
    for (size_t i = antes; i < sim->received().size(); ++i)
        if (sim->received()[i].method == QLatin1String("POST"))
            enviados << sim->received()[i].json().value(QStringLiteral("numero")).toString() + QLatin1Char('/')
                            + sim->received()[i].json().value(QStringLiteral("referenciaItem")).toString();
    // Invoices 1002 and 1003, each followed by its item.
    EXPECT_EQ(enviados, (QStringList{QStringLiteral("1002/"), QStringLiteral("/100"), QStringLiteral("1003/"), QStringLiteral("/200")}));
    EXPECT_EQ(ids(), idsDoRavex());
}

// Calls the operations directly and not through the button, so each one fails alone, without the
// steps that normally run before it. No case stores an id, so each starts from the same unsent
// load list.
TEST_F(Ravex, EachOperationFailsWithItsTextsAndItsStyle)
{
    // Flag-style operations set the error flag and return false; abort-style ones return false
    // (or abort silently when the console lacks their resource).
    struct Caso {
        // The name the operation is registered under and the name of the resource it needs in the
        // console. They are the same except for enviarEntrega, which uses enviarEntregas.
        const char *operacao, *recurso;
        const char *vermelha;  // the red line before the answer
        const char *fim;
        const char *pendente;
        // True for the operations that set vErro on a failure. It also decides what a missing
        // resource does: false returned with the flag set, or EAbortMonitoramento thrown.
        bool bandeira;
    } casos[] = {
        {"localizarViagemFaturadaIdentificador", "localizarViagemFaturadaIdentificador", "Atenção! Falha no Localiza Viagem Faturada - ",
         ", verifique no console de integração", "Localiza Viagem Faturada Pendente", true},
        {"enviarViagemFaturada", "enviarViagemFaturada", "Atenção! Falha no Envio de Viagem Faturada - ", ", verique no console de integração",
         "Envio de Viagem Faturada Pendente", true},
        {"localizarEntrega", "localizarEntrega", "Atenção! Falha no Localiza Entrega - ", ", verifique no console de integração",
         "Localiza Entrega Pendente", true},
        {"enviarEntrega", "enviarEntregas", "Atenção! Falha no Envio de Entrega - ", ", verique no console de integração", "Envio de Entrega Pendente",
         true},
        {"enviarNotasFiscais", "enviarNotasFiscais", "Atenção! Falha no Envio de Notas Fiscais - ", ", verique no console de integração",
         "Envio de Notas Fiscais Pendente", false},
        {"enviarItensNotasFiscais", "enviarItensNotasFiscais", "Atenção! Falha no Envio de Itens da Nota Fiscal - ",
         ", verique no console de integração", "Envio de Itens da Nota Fiscal Pendente", false},
        {"cancelarViagemFaturada", "cancelarViagemFaturada", "Atenção! Falha no Cancelamento da Viagem Faturada - ",
         ", verique no console de integração", "Cancelamento da Viagem Faturada Pendente", false},
    };
    for (const Caso &c : casos) {
        const QString nome = QString::fromLatin1(c.operacao);
        abre();
        // Authentication comes before the failure is scripted. The script covers every path from
        // "/" on, so a token request made after it would receive the 503 meant for the operation.
        ASSERT_TRUE(tela->Autenticacao(30, QStringLiteral("Authenticate")));
        tela->openQuerys(QStringLiteral("MonitoramentoRavex"));
        // Selects by hand what the send would have selected: order 6002, its invoice 902 and that
        // invoice's item 9021. The three must belong together.
        tela->vSequencialPedido = 6002;
        tela->vSequencialNota = 902;
        tela->vSequencialItemNota = 9021;
        const QString ids0 = ids();
        // A server failure: the red line with the answer, the pending state, nothing stored.
        sim->roteiro(QStringLiteral("/"), 503, R"({"message":"fora do ar"})");
        EXPECT_FALSE(tela->Operacao(nome, 30, QString::fromLatin1(c.recurso))) << c.operacao;
        EXPECT_EQ(linhas().last(), QString::fromUtf8(c.vermelha) + QStringLiteral(R"({"message":"fora do ar"})") + QString::fromUtf8(c.fim))
            << c.operacao;
        EXPECT_EQ(tela->memoRetorno->LineColor(tela->memoRetorno->LineCount() - 1), kVermelho) << c.operacao;
        EXPECT_EQ(tela->vIdentificador, QString::fromUtf8(c.pendente)) << c.operacao;
        EXPECT_EQ(tela->vStatusCode, 503) << c.operacao;
        // Checked for both styles, so an abort-style operation that began to set the flag would
        // fail here too.
        EXPECT_EQ(tela->vErro, c.bandeira) << c.operacao;
        EXPECT_EQ(ids(), ids0) << c.operacao;
        // A console without the resource: flag style reports and returns false, abort style aborts.
        host("UPDATE NOVRA_MAT.INTEGRACAO_RECURSO SET NOME_RECURSO = 'outro' WHERE UPPER(NOME_RECURSO) = UPPER(:n)", {{"n", c.recurso}});
        // The server failure has just set the flag in the flag-style cases. Without this reset,
        // the check after the missing resource would pass on the old value.
        tela->vErro = false;
        if (c.bandeira) {
            EXPECT_FALSE(tela->Operacao(nome, 30, QString::fromLatin1(c.recurso))) << c.operacao;
            EXPECT_TRUE(tela->vErro) << c.operacao;
        } else {
            EXPECT_THROW(tela->Operacao(nome, 30, QString::fromLatin1(c.recurso)), EAbortMonitoramento) << c.operacao;
        }
        // Status 999 and "Recurso Pendente" stand for a call that could not be made, unlike the
        // 503 above, which is Ravex's own answer.
        EXPECT_EQ(tela->vIdentificador, QStringLiteral("Recurso Pendente")) << c.operacao;
        EXPECT_EQ(tela->vStatusCode, 999) << c.operacao;
        EXPECT_EQ(linhas().last(), QStringLiteral("Atenção, recurso ") + QString::fromLatin1(c.recurso)
                                       + QStringLiteral(" não parametrizado na API 30, verifique no console de Integração."))
            << c.operacao;
        // Gives the resource its name back, found by the temporary 'outro'. Left renamed, it would
        // be caught by the next case's restore as well and end up with the wrong name.
        host("UPDATE NOVRA_MAT.INTEGRACAO_RECURSO SET NOME_RECURSO = :n WHERE NOME_RECURSO = 'outro'", {{"n", c.recurso}});
    }
}

// Each case changes the data so that the load list yields no billed trip, sends, and undoes the
// change. The exit note 803 in the second case belongs to one of the three invoices only, so a
// single returned invoice is enough to hold back the whole trip.
TEST_F(Ravex, ALoadListWithoutABilledTripSendsNothing)
{
    struct Caso {
        // The two statements must undo each other exactly, because both cases run on the same
        // database.
        const char *nome, *prepara, *desfaz;
    } casos[] = {
        {"a transshipment", "UPDATE NOVRA_VEN.ROMANEIO SET TRANSBORDO_CARGA = 1", "UPDATE NOVRA_VEN.ROMANEIO SET TRANSBORDO_CARGA = NULL"},
        {"a returned invoice", "INSERT INTO NOVRA_MAT.NOTA_DEVOLUCAO (SEQUENCIAL_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA) VALUES (1, 803)",
         "DELETE FROM NOVRA_MAT.NOTA_DEVOLUCAO"},
    };
    for (const Caso &c : casos) {
        host(QString::fromLatin1(c.prepara));
        abre();
        // Counted after the form is opened, so only what the button itself causes is examined.
        const size_t antes = sim->received().size();
        tela->btn_Envia->Click();
        EXPECT_EQ(linhas().last(), QStringLiteral("Romaneio 600 não gera viagem faturada (transbordo de carga, nota fiscal devolvida ou romaneio "
                                                  "cancelado); nada foi enviado ao Ravex"))
            << c.nome;
        EXPECT_EQ(tela->memoRetorno->LineColor(tela->memoRetorno->LineCount() - 1), kVermelho) << c.nome;
        // Only the token request reached Ravex.
        for (size_t i = antes; i < sim->received().size(); ++i)
            EXPECT_EQ(sim->received()[i].path, QStringLiteral("/auth/token")) << c.nome;
        host(QString::fromLatin1(c.desfaz));
    }
}

TEST_F(Ravex, CancelaClearsEveryIdOfTheLoadListOnlyOnceRavexAccepted)
{
    abre();
    tela->btn_Envia->Click();
    ASSERT_EQ(corDe(QStringLiteral("Notas Fiscal Concluída")), kVerde) << todas().toStdString();
    // An item of another unit, never sent, with a stale id: cleared as well.
    item(9032, 903, 2, "100", "Picanha", "KG", 1, 1, 1);
    host("UPDATE NOVRA_NFE.ITEM_NOTA SET ID_INTEGRACAO_MONITORAMENTO = 'velho' WHERE ID_ITEM_NOTA = 9032");
    // The reference for "nothing changed" is taken from the database and not from idsDoRavex(),
    // because item 9032 was never sent and Ravex holds nothing for it.
    const QString enviados = ids();
    // The number is kept because it is needed after the trip is cancelled: for the path of the
    // cancellation, to store it again, and to tell the new trip from the old one.
    const int viagem = sim->viagemFaturada(QStringLiteral("600")).id;

    // Ravex answers "success" false: every id stays.
    sim->roteiro(QStringLiteral("/viagens-faturadas/"), 200, R"({"success":false,"message":"Viagem em trânsito"})");
    abre();
    // The button asks for confirmation, so the answer is queued before the click, once for each
    // click.
    dialogs->expect(IDYES);
    tela->btnCancela->Click();
    // The HTTP status here is 200. The operation must look at "success" in the body, otherwise a
    // refusal would count as a cancellation and the ids would be lost.
    EXPECT_EQ(corDe(QStringLiteral(R"({"success":false,"message":"Viagem em trânsito"})")), kVermelho) << todas().toStdString();
    EXPECT_EQ(ids(), enviados);

    // Accepted: the trip is cancelled at Ravex under its stored id, every id of the load list cleared.
    abre();
    dialogs->expect(IDYES);
    tela->btnCancela->Click();
    EXPECT_EQ(corDe(QStringLiteral("Viagem Faturada cancelada com sucesso")), kVerde) << todas().toStdString();
    const auto cancelamentos = pedidos(QStringLiteral("PUT"), QStringLiteral("/viagens-faturadas/") + QString::number(viagem) + QStringLiteral("/cancelar"));
    // The refused attempt and the accepted one both reached the same path, so the second entry is
    // the one examined below.
    ASSERT_EQ(cancelamentos.size(), 2u);
    EXPECT_EQ(cancelamentos[1].body, QByteArrayLiteral(R"({"motivoId":20020})"));
    EXPECT_EQ(sim->viagemFaturada(QStringLiteral("600"), true).motivo, 20020);
    // The last group has five entries and not four, because the item added above is cleared along
    // with those that were sent.
    EXPECT_EQ(ids(), QStringLiteral("-;-,-;-,-,-;-,-,-,-,-"));
    EXPECT_FALSE(DataModule_Library->Database1->InTransaction());

    // A trip Ravex no longer holds: "success" false again, and nothing changes.
    host("UPDATE NOVRA_VEN.ROMANEIO SET ID_VIAGEM_MONITORAMENTO = :v WHERE SEQUENCIAL_ROMANEIO = 600", {{"v", QString::number(viagem)}});
    // The trip's id was put back by hand, as otherwise the load list would have no trip to cancel.
    // The deliveries, invoices and items stay without ids, which the new send at the end relies
    // on.
    abre();
    dialogs->expect(IDYES);
    tela->btnCancela->Click();
    EXPECT_EQ(linhas().last(), QStringLiteral(R"({"message":"Viagem faturada não encontrada","success":false})"));
    EXPECT_EQ(hostScalar("SELECT ID_VIAGEM_MONITORAMENTO FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 600").toString(), QString::number(viagem));

    // After the cancellation the next "Envia" sends everything again, as a new trip.
    host("UPDATE NOVRA_VEN.ROMANEIO SET ID_VIAGEM_MONITORAMENTO = NULL WHERE SEQUENCIAL_ROMANEIO = 600");
    abre();
    tela->btn_Envia->Click();
    EXPECT_EQ(corDe(QStringLiteral("Notas Fiscal Concluída")), kVerde) << todas().toStdString();
    EXPECT_NE(sim->viagemFaturada(QStringLiteral("600")).id, viagem);
}

// Goes through the simulator's own refusals, not scripted answers, and checks that the workspace
// treats them as failures. The parts build on one another: the trip sent first is the one found
// after the restart and then refused as a duplicate.
TEST_F(Ravex, TheSimulatorRefusesByWhatItHoldsAndKeepsItAcrossARestart)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("ravex.json"));
    sim->setArquivo(arquivo);
    abre();
    tela->btn_Envia->Click();
    ASSERT_EQ(corDe(QStringLiteral("Notas Fiscal Concluída")), kVerde) << todas().toStdString();
    const int viagem = sim->viagemFaturada(QStringLiteral("600")).id;

    // A new simulator on the same file holds the same trip, deliveries, invoices and items.
    sim = std::make_unique<Sim>(Sim::Provedor::Ravex);
    // The new simulator starts without settings, so it gets the account and the file again. The
    // API row still holds the address of the previous one and must be updated before the next form
    // makes a request.
    sim->conta(QString(), QStringLiteral("conta-ravex"), QStringLiteral("senha-ravex"));
    sim->setArquivo(arquivo);
    host("UPDATE NOVRA_MAT.INTEGRACAO_API SET URL = :u WHERE ID_INTEGRACAO_API = 30", {{"u", sim->url()}});
    EXPECT_EQ(ids(), idsDoRavex());

    // The trip sent twice: "success" false, red, and the error flag set; the stored id stays.
    host("UPDATE NOVRA_VEN.ROMANEIO SET ID_VIAGEM_MONITORAMENTO = NULL WHERE SEQUENCIAL_ROMANEIO = 600");
    abre();
    tela->btn_Envia->Click();
    EXPECT_EQ(linhas().last(), QStringLiteral(R"({"message":"Viagem faturada com identificador 600 já cadastrada","success":false})"));
    EXPECT_EQ(tela->memoRetorno->LineColor(tela->memoRetorno->LineCount() - 1), kVermelho);
    EXPECT_TRUE(tela->vErro);
    // The refused trip ends the send: the step of the invoices is never announced, and the refusal
    // stays the last line.
    EXPECT_FALSE(linhas().contains(QStringLiteral("Enviando Notas Fiscais")));
    EXPECT_EQ(sim->viagemFaturada(QStringLiteral("600")).id, viagem);

    // A delivery under a trip it does not hold is refused.
    host("UPDATE NOVRA_VEN.ROMANEIO SET ID_VIAGEM_MONITORAMENTO = '999999' WHERE SEQUENCIAL_ROMANEIO = 600");
    // Only order 6002 loses its id, so it is the one delivery still to be sent, and it goes under
    // the trip number 999999 stored just before.
    host("UPDATE NOVRA_VEN.PEDIDO SET ID_ENTREGA_MONITORAMENTO = NULL WHERE SEQUENCIAL_PEDIDO = 6002");
    abre();
    tela->btn_Envia->Click();
    EXPECT_EQ(corDe(QStringLiteral("Entrega não encontrada")), TF_IntegracaoMonitoramentoViagens::corDestaque()) << todas().toStdString();
    EXPECT_TRUE(linhas().contains(QStringLiteral(R"({"message":"Viagem faturada 999999 não encontrada","success":false})")));
    // A refused delivery leaves the column null, so a later send would still find it pending.
    EXPECT_TRUE(hostScalar("SELECT ID_ENTREGA_MONITORAMENTO FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 6002").isNull());
}

// Checks the sums at both levels, the trip over the three notes and the delivery over the notes of
// one order. The values are read as strings, since toString() on a JSON number would give an empty
// text.
TEST_F(Ravex, SummedWeightsGoAsTheDecimalTheNotesAddUpTo)
{
    // Gross weights of three notes whose sum a double does not hold exactly: 2.7 + 0.2 + 0.1 is
    // 3 by the notes' three decimals (3.0000000000000004 in a double); order 6002 carries
    // 0.2 + 0.1 = 0.3.
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET PESO_BRUTO = CASE SEQUENCIAL_NOTA_SAIDA WHEN 801 THEN 2.7 WHEN 802 THEN 0.2 ELSE 0.1 END");
    abre();
    tela->btn_Envia->Click();
    ASSERT_EQ(corDe(QStringLiteral("Notas Fiscal Concluída")), kVerde) << todas().toStdString();
    const auto viagens = pedidos(QStringLiteral("POST"), QStringLiteral("/viagens-faturadas"));
    ASSERT_EQ(viagens.size(), 1u);
    EXPECT_EQ(viagens[0].json().value(QStringLiteral("pesoBrutoTotal")).toString(), QStringLiteral("3"));
    const QString trilha = QStringLiteral("/viagens-faturadas/") + QString::number(sim->viagemFaturada(QStringLiteral("600")).id);
    const auto entregas = pedidos(QStringLiteral("POST"), trilha + QStringLiteral("/entregas"));
    ASSERT_EQ(entregas.size(), 2u);
    // The first delivery is order 6002, with notes 802 and 803. As a plain double, 0.2 + 0.1 would
    // print as 0.30000000000000004.
    EXPECT_EQ(entregas[0].json().value(QStringLiteral("pesoBruto")).toString(), QStringLiteral("0.3"));
    EXPECT_EQ(entregas[1].json().value(QStringLiteral("pesoBruto")).toString(), QStringLiteral("2.7"));
}

// Numbers as the provider reads them: plain decimals with a point, whole numbers bare, no
// trailing point, the digits a double holds faithfully and no more.
TEST(TextoDecimal, PlainDecimalsOfWhatTheColumnsHold)
{
    // The expected texts keep at most fifteen significant digits: 1.0 / 3 stops after fifteen
    // threes, 123456789012.125 just fits, and the error of 2.7 + 0.2 lies beyond them, which
    // leaves 2.9. Negative zero must lose its sign, and 350 and 6002 must show neither a point nor
    // an exponent.
    const struct {
        double valor;
        const char *texto;
    } casos[] = {{2.7 + 0.2 + 0.1, "3"}, {0.1 + 0.2, "0.3"}, {2.7 + 0.2, "2.9"}, {1234.5, "1234.5"}, {-7.19, "-7.19"}, {350, "350"}, {-0.0, "0"},
                 {0, "0"},           {6002, "6002"},    {12.15 * 3, "36.45"}, {1.0 / 3, "0.333333333333333"}, {123456789012.125, "123456789012.125"}};
    for (const auto &c : casos)
        EXPECT_EQ(TextoDecimal(c.valor), QLatin1String(c.texto)) << c.texto;
    // The workspace's own numbers (ids, order numbers) follow the same rule.
    EXPECT_EQ(TF_IntegracaoMonitoramentoViagens::TextoReal(2.7 + 0.2 + 0.1), QStringLiteral("3"));
}

}  // namespace
