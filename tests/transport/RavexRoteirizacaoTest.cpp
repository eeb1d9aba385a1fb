// The Ravex chains of the host's routing screen against the provider's simulator, with a double of
// that screen: "Envia Pedidos" sends the focused order's client type, client, products, the order
// and its items, stores each id and records the order as integrated; "Envia Carga" sends the
// focused vehicle's type, looks its carrier up and sends the vehicle. Bodies are checked key by
// key; every failure with its texts and its style; the two update operations nothing calls, directly.
#include "RavexFixture.h"
#include "TestSupport.h"

#include "transport/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "transport/monitoring/U_IntegracaoPedidosRoteirizacao.h"
#include "transport/monitoring/U_RavexRoteirizacao.h"
#include "vcl/ComCtrls.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

namespace {

using Sim = MonitoramentoSimulator;
const QColor kVermelho(255, 0, 0), kVerde(0, 128, 0);

class RavexRoteirizacao : public RavexFixture {
protected:
    TelaRoteirizacao roteirizacao;

    void SetUp() override
    {
        ModuleFixture::SetUp();
        configuraRavex({{"enviarGrupoReferencia", "/grupos-referencia"},
                        {"enviarPontoReferencia", "/pontos-referencia"},
                        {"alterarPontoReferencia", "/pontos-referencia/"},
                        {"enviarProdutos", "/produtos"},
                        {"enviarPedido", "/pedidos"},
                        {"enviarItensPedido", "/pedidos/:id_pedido/itens"},
                        {"enviarTipoVeiculo", "/tipos-veiculo"},
                        {"localizarTransportadora", "/transportadoras/documento/"},
                        {"enviarVeiculo", "/veiculos"},
                        {"alterarVeiculo", "/veiculos/"}});

        // The order: a firm without a delivery place, whose street has no number and no district.
        insereLinha(QStringLiteral("NOVRA_FIN.TIPO_CLIENTE"), {{"SEQUENCIAL_TIPO_CLIENTE", 1}, {"DESCRICAO", "Varejo"}});
        insereLinha(QStringLiteral("NOVRA_VEN.ENTIDADE"), {{"ID_ENTIDADE", 61}, {"NOME", "Açougue Centro"}, {"TELEFONE", "(63) 3411-2233"}});
        insereLinha(QStringLiteral("NOVRA_FIN.CLIENTE"), {{"CODIGO_CLIENTE", 610}, {"RAZAO_SOCIAL", "Açougue Centro"}, {"CGC", "12.345.678/0001-90"},
                                                         {"INSCRICAO_ESTADUAL", "294000111"}, {"ID_ENTIDADE", 61}, {"E_MAIL", "compras@acougue.com.br"},
                                                         {"CONTATO", "Marta"}, {"ENDERECO", "Rua 7"}, {"CEP", "77.803-010"},
                                                         {"SEQUENCIAL_TIPO_CLIENTE", 1}});
        insereLinha(QStringLiteral("NOVRA_VEN.PRODUTO"), {{"SEQUENCIAL_PRODUTO", 100}, {"CODIGO_PRODUTO", 100}, {"DESCRICAO", "Picanha"},
                                                         {"UNIDADE_MEDIDA_INDEA", "KG"}, {"PESO_BRUTO", 1.25}, {"PESO_LIQUIDO", 1.2}});
        insereLinha(QStringLiteral("NOVRA_VEN.PRODUTO"), {{"SEQUENCIAL_PRODUTO", 200}, {"CODIGO_PRODUTO", 200}, {"DESCRICAO", "Costela caixa"},
                                                         {"UNIDADE_MEDIDA_INDEA", "CX"}, {"PESO_BRUTO", 12.5}, {"PESO_LIQUIDO", 12}});
        insereLinha(QStringLiteral("NOVRA_VEN.PEDIDO"), {{"SEQUENCIAL_PEDIDO", 7001}, {"CODIGO_EMPRESA", 1}, {"CODIGO_CLIENTE", 610},
                                                        {"DATA_EMISSAO", "SQL:TO_DATE('28/12/2026', 'dd/mm/yyyy')"},
                                                        {"DATA_ENTREGA", "SQL:TO_DATE('30/12/2026 08:30:00', 'dd/mm/yyyy hh24:mi:ss')"},
                                                        {"VALOR", 1234.56}, {"OBSERVACAO", "Entregar cedo"}});
        // Product 100 on two items: shipped and weighed (10.35), and not shipped (2.5 by its
        // quantity); product 200 in units at the average stock weight (4 x 12.25 = 49).
        item(70011, 7001, 100, 10, 45.9, {{"EXPEDIDO", 1}, {"QUANTIDADE_PESO", 10.35}, {"MODO_EMBARQUE", "L"}});
        item(70012, 7001, 200, 4, 80.5, {{"TIPO_UNIDADE_MEDIDA", "U"}, {"PESO_MEDIO_ESTOQUE", 12.25}});
        item(70013, 7001, 100, 2.5, 45.9, {});

        // The fleet: a type of two vehicles (the heavier tare 7100), an owner Ravex knows by its
        // CNPJ, and one without a CNPJ whose id Ravex gave before.
        transportadora = sim->transportadoraRavex(QStringLiteral("08123456000170"));
        insereLinha(QStringLiteral("NOVRA_FRO.TIPO_FROTA"), {{"CODIGO_TIPO", 5}, {"DESCRICAO", "Truck baú"}, {"CAPACIDADE_KG", 14000},
                                                            {"CAPACIDADE_M3", 48.5}});
        insereLinha(QStringLiteral("NOVRA_FRO.PROPRIETARIO"), {{"CODIGO_PROPRIETARIO", 3}, {"DESCRICAO", "Transportes Serra"},
                                                              {"CNPJ_CPF", "08.123.456/0001-70"}});
        insereLinha(QStringLiteral("NOVRA_FRO.PROPRIETARIO"), {{"CODIGO_PROPRIETARIO", 4}, {"DESCRICAO", "Agregado Silva"},
                                                              {"ID_INTEGRACAO_RAVEX", QString::number(transportadora)}});
        veiculo(7, 3, "F-07", "ABC1D23", 6800.5, "02");
        veiculo(8, 4, "F-08", "XYZ9K88", 7100, "01");

        roteirizacao.pedido = 7001;
        roteirizacao.tipoCliente = QStringLiteral("Varejo");
        roteirizacao.veiculo = 7;
        F_IntegracaoPedidosRoteirizacao = &roteirizacao;
    }
    void TearDown() override
    {
        F_IntegracaoPedidosRoteirizacao = nullptr;
        RavexFixture::TearDown();
    }
    int transportadora = 0;

    void item(int id, int pedido, int produto, double quantidade, double unitario, const QVariantMap &outros)
    {
        QVariantMap v = outros;
        v.insert(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), id);
        v.insert(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido);
        v.insert(QStringLiteral("SEQUENCIAL_PRODUTO"), produto);
        v.insert(QStringLiteral("QUANTIDADE"), quantidade);
        v.insert(QStringLiteral("VALOR_UNITARIO"), unitario);
        insereLinha(QStringLiteral("NOVRA_VEN.ITEM_PEDIDO"), v);
    }
    void veiculo(int codigo, int proprietario, const char *frota, const char *placa, double tara, const QVariant &rodado)
    {
        insereLinha(QStringLiteral("NOVRA_FRO.EQUIPAMENTO"), {{"CODIGO_EQUIPAMENTO", codigo}, {"DESCRICAO", "Caminhão"}, {"CODIGO_TIPO", 5},
                                                             {"CODIGO_PROPRIETARIO", proprietario}, {"NUMERO_PATRIMONIO", frota},
                                                             {"NUMERO_PLACA", placa}, {"TARA_KG", tara}, {"TIPO_RODADO", rodado}});
    }
    // Opened by the routing screen: no load list, no "Faturamento".
    TF_IntegracaoMonitoramentoViagens *abre()
    {
        tela.reset(CreateForm<TF_IntegracaoMonitoramentoViagens>());
        tela->vCodigoEmpresa = 1;
        tela->FormShow();
        return tela.get();
    }
    // A selection read again at its next use.
    void fecha(const char *selecao)
    {
        if (auto *q = tela->findChild<TQuery *>(QString::fromLatin1(selecao)))
            q->Close();
    }
    // What was sent to Ravex since a point: every POST and PUT but the token's.
    size_t envios(size_t desde = 0) const
    {
        return pedidos(QStringLiteral("POST"), QStringLiteral("/(?!auth/).*"), desde).size() + pedidos(QStringLiteral("PUT"), QStringLiteral("/.*"), desde).size();
    }
    QString idDe(const QString &tipo, int i = 0) const { return QString::number(sim->cadastroRavex(tipo).at(size_t(i)).id); }
    // The ids the order's records hold: type; client; products 100, 200; order; items.
    QString idsPedido()
    {
        return hostList("SELECT NVL(ID_INTEGRACAO_RAVEX, '-') FROM NOVRA_FIN.TIPO_CLIENTE") + QLatin1Char(';')
               + hostList("SELECT NVL(ID_INTEGRACAO_RAVEX, '-') FROM NOVRA_FIN.CLIENTE") + QLatin1Char(';')
               + hostList("SELECT NVL(ID_INTEGRACAO_RAVEX, '-') FROM NOVRA_VEN.PRODUTO ORDER BY SEQUENCIAL_PRODUTO") + QLatin1Char(';')
               + hostList("SELECT NVL(ID_INTEGRACAO_RAVEX, '-') FROM NOVRA_VEN.PEDIDO") + QLatin1Char(';')
               + hostList("SELECT NVL(ID_INTEGRACAO_RAVEX, '-') FROM NOVRA_VEN.ITEM_PEDIDO ORDER BY SEQUENCIAL_ITEM_PEDIDO");
    }
    QString registro() { return hostList("SELECT SEQUENCIAL_PEDIDO || '/' || SITUACAO_PEDIDO || '/' || SITUACAO_INTEGRACAO || '/' || NOME_ARQUIVO "
                                         "FROM NOVRA_VEN.PEDIDO_INTEGRACAO"); }
    int logs(const char *identificador)
    {
        return hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR = :i", {{"i", QString::fromUtf8(identificador)}}).toInt();
    }
};

TEST_F(RavexRoteirizacao, EnviaPedidosSendsWhatTheOrderLacksStoresEveryIdAndRecordsTheOrder)
{
    // A workstation writing numbers with a decimal comma changes nothing.
    const LocalidadeTemporaria localidade(QLocale(QLocale::Portuguese, QLocale::Brazil));
    abre();
    tela->btnEnviaPedidos->Click();
    ASSERT_EQ(corDe(QStringLiteral("Pedido integrado com sucesso...")), kVerde) << todas().toStdString();
    EXPECT_EQ(tela->actionButton, QStringLiteral("Envia Pedido"));

    // The client type as a reference group, named as the routing screen shows it.
    const auto grupos = pedidos(QStringLiteral("POST"), QStringLiteral("/grupos-referencia"));
    ASSERT_EQ(grupos.size(), 1u);
    EXPECT_EQ(QString::fromUtf8(grupos[0].body), QStringLiteral(R"({"nome":"Varejo"})"));
    EXPECT_TRUE(grupos[0].authorization.startsWith("Bearer "));
    EXPECT_EQ(grupos[0].contentType, QByteArrayLiteral("application/json"));
    // The client as a reference point under that group: a firm (14 digits), its contact person,
    // the entity's telephone and the postal code by their digits, the street without a number and
    // a blank district, the coordinates as texts.
    const auto pontos = pedidos(QStringLiteral("POST"), QStringLiteral("/pontos-referencia"));
    ASSERT_EQ(pontos.size(), 1u);
    EXPECT_EQ(QString::fromUtf8(pontos[0].body),
              QStringLiteral(R"({"codigo":"610","tipoPessoa":"J","cnPjCpf":"12.345.678/0001-90","numeroIdentificacao":"294000111",)"
                             R"("nome":"Açougue Centro","telefone":"6334112233","email":"compras@acougue.com.br","contato":"Marta",)"
                             R"("endereco":"Rua 7","complemento":"","bairro":" ","cep":"77803010","latitude":"0","longitude":"0",)"
                             R"("grupoReferenciaId":"%1"})")
                  .arg(idDe(QStringLiteral("grupos-referencia"))));
    // Product 100 once although two items carry it, then 200; the product's own columns.
    const auto produtos = pedidos(QStringLiteral("POST"), QStringLiteral("/produtos"));
    ASSERT_EQ(produtos.size(), 2u);
    EXPECT_EQ(QString::fromUtf8(produtos[0].body),
              QStringLiteral(R"({"codigo":"100","descricao":"Picanha","unidade":"KG","pesoLiquido":"1.2","pesoBruto":"1.25"})"));
    EXPECT_EQ(QString::fromUtf8(produtos[1].body),
              QStringLiteral(R"({"codigo":"200","descricao":"Costela caixa","unidade":"CX","pesoLiquido":"12","pesoBruto":"12.5"})"));
    // The order: the dates as written with a "Z", the weight of all its products (10.35 + 2.5 for
    // product 100, 4 x 12.25 for 200) as gross and net, the company's unit and the client's point.
    const auto ordens = pedidos(QStringLiteral("POST"), QStringLiteral("/pedidos"));
    ASSERT_EQ(ordens.size(), 1u);
    EXPECT_EQ(QString::fromUtf8(ordens[0].body),
              QStringLiteral(R"({"numero":"7001","estimativaEntrega":"2026-12-30T08:30:00.000Z","dataPedido":"2026-12-28T00:00:00.000Z",)"
                             R"("pesoBruto":"%1","pesoLiquido":"%1","valorPedido":"1234.56","observacoes":"Entregar cedo","unidadeId":"77",)"
                             R"("pontoReferenciaId":"%2"})")
                  .arg(QString::number(10.35 + 2.5 + 4 * 12.25, 'f', 2), idDe(QStringLiteral("pontos-referencia"))));
    // The three items under the order's id, each with its product's id.
    const QString pedido = idDe(QStringLiteral("pedidos"));
    const auto itens = pedidos(QStringLiteral("POST"), QStringLiteral("/pedidos/") + pedido + QStringLiteral("/itens"));
    ASSERT_EQ(itens.size(), 3u);
    const QString p100 = idDe(QStringLiteral("produtos"), 0), p200 = idDe(QStringLiteral("produtos"), 1);
    EXPECT_EQ(QString::fromUtf8(itens[0].body), QStringLiteral(R"({"quantidade":"10","valorUnitario":"45.9","produtoId":"%1"})").arg(p100));
    EXPECT_EQ(QString::fromUtf8(itens[1].body), QStringLiteral(R"({"quantidade":"4","valorUnitario":"80.5","produtoId":"%1"})").arg(p200));
    EXPECT_EQ(QString::fromUtf8(itens[2].body), QStringLiteral(R"({"quantidade":"2.5","valorUnitario":"45.9","produtoId":"%1"})").arg(p100));

    // Every record holds the id Ravex gave it, committed; the order is recorded as integrated.
    EXPECT_EQ(idsPedido(), idDe(QStringLiteral("grupos-referencia")) + QLatin1Char(';') + idDe(QStringLiteral("pontos-referencia"))
                               + QLatin1Char(';') + p100 + QLatin1Char(',') + p200 + QLatin1Char(';') + pedido + QLatin1Char(';')
                               + idDe(QStringLiteral("itens"), 0) + QLatin1Char(',') + idDe(QStringLiteral("itens"), 1) + QLatin1Char(',')
                               + idDe(QStringLiteral("itens"), 2));
    EXPECT_EQ(registro(), QStringLiteral("7001/F/E/API"));
    EXPECT_EQ(hostScalar("SELECT CODIGO_EMPRESA FROM NOVRA_VEN.PEDIDO_INTEGRACAO").toInt(), 1);
    EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
    // The lines and the log rows of each step, with their keys.
    for (const char *verde : {"Tipo de Cliente enviado com sucesso...", "Ponto de Referência enviado com sucesso...", "Produto: 100 enviado com sucesso!",
                              "Produto: 200 enviado com sucesso!", "Itens do Pedido: 70012 enviado com sucesso..."})
        EXPECT_EQ(corDe(QString::fromUtf8(verde)), kVerde) << verde;
    EXPECT_TRUE(linhas().contains(QStringLiteral("Enviando Item: 70013")));
    EXPECT_EQ(hostScalar("SELECT CHAVE FROM NOVRA_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR = 'Confirmação de Envio do Pedido Concluído INCLUSÃO'").toString(),
              pedido);
    EXPECT_EQ(hostList("SELECT CHAVE FROM NOVRA_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR = 'Envio de Produto Concluído INCLUSÃO' ORDER BY ID_INTEGRACAO_LOG"),
              QStringLiteral("100,200"));
    EXPECT_EQ(logs("Confirmação de Envio de Itens do Pedido Concluído INCLUSÃO"), 3);
    // The group's key is its id as it stood before: none.
    EXPECT_TRUE(hostScalar("SELECT CHAVE FROM NOVRA_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR LIKE 'Confirmação de Envio do Grupo%'").toString().isEmpty());

    // A second send: nothing goes again, and the record stays as it is.
    const size_t antes = sim->received().size();
    abre();
    tela->btnEnviaPedidos->Click();
    EXPECT_EQ(corDe(QStringLiteral("Pedido integrado com sucesso...")), kVerde) << todas().toStdString();
    EXPECT_EQ(envios(antes), 0u);
    EXPECT_EQ(registro(), QStringLiteral("7001/F/E/API"));
}

TEST_F(RavexRoteirizacao, AClientWhoseTypeAndRecordCarryIdsSendsNeitherAndAnOpenRecordIsMarkedSent)
{
    host("UPDATE NOVRA_FIN.TIPO_CLIENTE SET ID_INTEGRACAO_RAVEX = 'G-1'");
    host("UPDATE NOVRA_FIN.CLIENTE SET ID_INTEGRACAO_RAVEX = 'PR-610'");
    // A delivery place: its street and number, district and postal code.
    insereLinha(QStringLiteral("NOVRA_FIN.LOCAL_ENTREGA"), {{"SEQUENCIAL_LOCAL_ENTREGA", 5}, {"CODIGO_CLIENTE", 610}, {"ENDERECO", "Av. JK"},
                                                           {"NUMERO", "1200"}, {"BAIRRO", "Setor Norte"}, {"CEP", "77.800-000"}});
    host("UPDATE NOVRA_VEN.PEDIDO SET SEQUENCIAL_LOCAL_ENTREGA = 5");
    // A record of the order still pending.
    insereLinha(QStringLiteral("NOVRA_VEN.PEDIDO_INTEGRACAO"), {{"ID_PEDIDO_INTEGRACAO", 1}, {"SEQUENCIAL_PEDIDO", 7001}, {"CODIGO_EMPRESA", 1},
                                                               {"SITUACAO_INTEGRACAO", "P"}});
    abre();
    tela->btnEnviaPedidos->Click();
    ASSERT_EQ(corDe(QStringLiteral("Pedido integrado com sucesso...")), kVerde) << todas().toStdString();
    EXPECT_TRUE(pedidos(QStringLiteral("POST"), QStringLiteral("/grupos-referencia|/pontos-referencia")).empty());
    EXPECT_EQ(pedidos(QStringLiteral("POST"), QStringLiteral("/pedidos")).at(0).json().value(QStringLiteral("pontoReferenciaId")).toString(),
              QStringLiteral("PR-610"));
    EXPECT_EQ(hostList("SELECT ID_PEDIDO_INTEGRACAO || '/' || SITUACAO_INTEGRACAO FROM NOVRA_VEN.PEDIDO_INTEGRACAO"), QStringLiteral("1/E"));

    // The point's body as an update would send it: the delivery place's address.
    const QString corpo = CorpoPontoReferencia(*tela);
    EXPECT_TRUE(corpo.contains(QStringLiteral(R"("endereco":"Av. JK, 1200","complemento":"","bairro":"Setor Norte","cep":"77800000")")))
        << corpo.toStdString();
    EXPECT_TRUE(corpo.contains(QStringLiteral(R"("grupoReferenciaId":"G-1")")));
}

TEST_F(RavexRoteirizacao, TheKindOfPersonFollowsTheDocument)
{
    abre();
    struct Caso {
        const char *documento, *tipo;
    } casos[] = {{"12.345.678/0001-90", "J"}, {"123.456.789-09", "F"}, {"", "F"}};
    for (const Caso &c : casos) {
        host("UPDATE NOVRA_FIN.CLIENTE SET CGC = :c", {{"c", QString::fromLatin1(c.documento)}});
        tela->openQuerys(QStringLiteral("EnviaPedidoRavex"));
        EXPECT_EQ(QJsonDocument::fromJson(CorpoPontoReferencia(*tela).toUtf8()).object().value(QStringLiteral("tipoPessoa")).toString(),
                  QString::fromLatin1(c.tipo))
            << c.documento;
    }
}

TEST_F(RavexRoteirizacao, AnItemRavexRefusesEndsTheSendWithoutAMessageOrARecord)
{
    // The order's id is one Ravex does not hold: its items are refused.
    host("UPDATE NOVRA_VEN.PEDIDO SET ID_INTEGRACAO_RAVEX = 'PED-VELHO'");
    abre();
    tela->btnEnviaPedidos->Click();
    EXPECT_EQ(pedidos(QStringLiteral("POST"), QStringLiteral("/pedidos/PED-VELHO/itens")).size(), 1u) << todas().toStdString();
    EXPECT_TRUE(pedidos(QStringLiteral("POST"), QStringLiteral("/pedidos")).empty());
    EXPECT_FALSE(linhas().contains(QStringLiteral("Pedido integrado com sucesso...")));
    EXPECT_EQ(linhas().last(), QStringLiteral("Enviando Item: 70011"));
    EXPECT_TRUE(registro().isEmpty());
    EXPECT_TRUE(hostList("SELECT ID_INTEGRACAO_RAVEX FROM NOVRA_VEN.ITEM_PEDIDO WHERE ID_INTEGRACAO_RAVEX IS NOT NULL").isEmpty());
}

TEST_F(RavexRoteirizacao, EachOperationFailsWithItsTextsAndItsStyle)
{
    // Reference group, point, vehicle type, carrier and vehicle end the chain by the silent abort
    // (the button handler writes their pending row); product, order and items return false and
    // write it themselves. No id is stored without a successful answer.
    struct Caso {
        const char *caminho;  // the request answered by the failure
        int veiculo;          // 0: the order's chain, else the vehicle's for that vehicle
        const char *prepara;  // what lets the chain reach the step
        const char *vermelha, *fim, *pendente;
        bool aborta;
    } casos[] = {
        {"/grupos-referencia", 0, nullptr, "Atenção! Falha no Envio do Grupo de Referência - ", ", verifique no console de integração",
         "Envio de Grupo de Referência Pendente", true},
        {"/pontos-referencia", 0, "UPDATE NOVRA_FIN.TIPO_CLIENTE SET ID_INTEGRACAO_RAVEX = 'G-1'", "Atenção! Falha no Envio do Ponto de Referência - ",
         ", verifique no console de integração", "Envio de Ponto de Referência Pendente", true},
        {"/produtos", 0, "UPDATE NOVRA_FIN.CLIENTE SET ID_INTEGRACAO_RAVEX = 'PR-610'", "Atenção! Falha no Envio do Produto - ",
         ", verifique no console de integração", "Envio de Produto Pendente", false},
        {"/pedidos", 0, "UPDATE NOVRA_VEN.PRODUTO SET ID_INTEGRACAO_RAVEX = 'P-' || SEQUENCIAL_PRODUTO", "Atenção! Falha no Envio do Pedido - ",
         ", verique no console de integração", "Envio de Pedido Pendente", false},
        {"/pedidos/", 0, "UPDATE NOVRA_VEN.PEDIDO SET ID_INTEGRACAO_RAVEX = 'PED-1'", "Atenção! Falha no Envio de Itens do Pedido - ",
         ", verifique no console de integração", "Envio de Itens do Pedido Pendente", false},
        {"/tipos-veiculo", 7, nullptr, "Atenção! Falha no Envio do Tipo Veículo - ", ", verifique no console de integração",
         "Envio de Tipo Veículo Pendente", true},
        {"/transportadoras/", 7, "UPDATE NOVRA_FRO.TIPO_FROTA SET ID_INTEGRACAO_RAVEX = 'T-5'", "Atenção! Falha na Consulta da Transportadora - ",
         ", verifique no console de integração", "Consulta de Transportadora Pendente", true},
        {"/veiculos", 8, "UPDATE NOVRA_FRO.PROPRIETARIO SET CNPJ_CPF = NULL", "Atenção! Falha no Envio do Veículo - ",
         ", verifique no console de integração", "Envio de Veículo Pendente", true},
    };
    const char *const resposta = R"({"success":false,"message":"fora do ar"})";
    for (const Caso &c : casos) {
        if (c.prepara)
            host(QString::fromLatin1(c.prepara));
        const QString ids = idsPedido() + hostList("SELECT NVL(ID_INTEGRACAO_RAVEX, '-') FROM NOVRA_FRO.EQUIPAMENTO ORDER BY 1");
        const QString ids2 = hostList("SELECT NVL(ID_INTEGRACAO_RAVEX, '-') FROM NOVRA_FRO.TIPO_FROTA");
        // The carrier is looked up for vehicle 7 (its owner has a CNPJ); vehicle 8 goes itself.
        roteirizacao.veiculo = c.veiculo;
        sim->roteiro(QString::fromLatin1(c.caminho), 503, resposta);
        abre();
        (c.veiculo == 0 ? tela->btnEnviaPedidos : tela->btnEnviaCarga)->Click();
        const QString vermelha = QString::fromUtf8(c.vermelha) + QString::fromLatin1(resposta) + QString::fromUtf8(c.fim);
        EXPECT_EQ(corDe(vermelha), kVermelho) << c.caminho << "\n" << todas().toStdString();
        EXPECT_EQ(tela->vIdentificador, QString::fromUtf8(c.pendente)) << c.caminho;
        EXPECT_EQ(tela->vStatusCode, 503) << c.caminho;
        // An abort is recorded by the button handler: the abort's text in black, then its row.
        EXPECT_EQ(linhas().last() == QStringLiteral("Operation aborted"), c.aborta) << c.caminho << "\n" << todas().toStdString();
        EXPECT_EQ(logs((QString::fromUtf8(c.pendente) + QStringLiteral(" INCLUSÃO")).toUtf8().constData()), 1) << c.caminho;
        EXPECT_EQ(hostScalar("SELECT SITUACAO FROM NOVRA_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR = :i",
                             {{"i", QString::fromUtf8(c.pendente) + QStringLiteral(" INCLUSÃO")}})
                      .toString(),
                  QStringLiteral("Integração Pendente (Servidor)"))
            << c.caminho;
        EXPECT_FALSE(linhas().contains(QStringLiteral("Pedido integrado com sucesso..."))) << c.caminho;
        EXPECT_EQ(idsPedido() + hostList("SELECT NVL(ID_INTEGRACAO_RAVEX, '-') FROM NOVRA_FRO.EQUIPAMENTO ORDER BY 1"), ids) << c.caminho;
        EXPECT_EQ(hostList("SELECT NVL(ID_INTEGRACAO_RAVEX, '-') FROM NOVRA_FRO.TIPO_FROTA"), ids2) << c.caminho;
        EXPECT_TRUE(registro().isEmpty()) << c.caminho;
    }
}

TEST_F(RavexRoteirizacao, ARefusedAnswerFailsLikeAnException)
{
    // A code Ravex holds already: "success" false, the same red line with its answer.
    abre();
    tela->btnEnviaPedidos->Click();
    ASSERT_EQ(corDe(QStringLiteral("Pedido integrado com sucesso...")), kVerde) << todas().toStdString();
    host("UPDATE NOVRA_FIN.CLIENTE SET ID_INTEGRACAO_RAVEX = NULL");
    abre();
    tela->btnEnviaPedidos->Click();
    EXPECT_EQ(corDe(QStringLiteral(R"(Atenção! Falha no Envio do Ponto de Referência - {"message":"Registro 610 já cadastrado em pontos-referencia",)"
                                   R"("success":false}, verifique no console de integração)")),
              kVermelho)
        << todas().toStdString();
    EXPECT_EQ(tela->vStatusCode, 400);
    EXPECT_EQ(hostScalar("SELECT NVL(ID_INTEGRACAO_RAVEX, '-') FROM NOVRA_FIN.CLIENTE").toString(), QStringLiteral("-"));
}

TEST_F(RavexRoteirizacao, WhatRavexHoldsSurvivesARestartOfItsService)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("ravex.json"));
    sim->setArquivo(arquivo);
    sim->transportadoraRavex(QStringLiteral("08123456000170"));
    abre();
    tela->btnEnviaPedidos->Click();
    ASSERT_EQ(corDe(QStringLiteral("Pedido integrado com sucesso...")), kVerde) << todas().toStdString();
    const QString pedido = idDe(QStringLiteral("pedidos"));

    // The service again from its file, at a new address: it still holds the order.
    sim = std::make_unique<Sim>(Sim::Provedor::Ravex);
    sim->conta(QString(), QStringLiteral("conta-ravex"), QStringLiteral("senha-ravex"));
    sim->setArquivo(arquivo);
    host("UPDATE NOVRA_MAT.INTEGRACAO_API SET URL = :u, TOKEN = NULL", {{"u", sim->url()}});
    EXPECT_EQ(idDe(QStringLiteral("pedidos")), pedido);
    EXPECT_EQ(sim->cadastroRavex(QStringLiteral("itens")).size(), 3u);
    host("UPDATE NOVRA_VEN.PEDIDO SET ID_INTEGRACAO_RAVEX = NULL");
    abre();
    tela->btnEnviaPedidos->Click();
    EXPECT_TRUE(linhas().join(QLatin1Char('\n')).contains(QStringLiteral("Atenção! Falha no Envio do Pedido - ")));
    EXPECT_TRUE(linhas().join(QLatin1Char('\n')).contains(QStringLiteral("Registro 7001 já cadastrado em pedidos")));
}

TEST_F(RavexRoteirizacao, EnviaCargaSendsTheTypeAndLooksTheCarrierUpWithoutSendingTheVehicle)
{
    abre();
    tela->btnEnviaCarga->Click();
    EXPECT_EQ(tela->actionButton, QStringLiteral("Envia Carga"));
    // The type: the owner's name, the capacity in kilograms as its weight and in cubic metres as
    // its volume, the heaviest tare of the type's vehicles.
    const auto tipos = pedidos(QStringLiteral("POST"), QStringLiteral("/tipos-veiculo"));
    ASSERT_EQ(tipos.size(), 1u) << todas().toStdString();
    EXPECT_EQ(QString::fromUtf8(tipos[0].body),
              QStringLiteral(R"({"nome":"Transportes Serra","peso":"14000","cubagem":"48.5","tara":"7100","descricao":"","ehCavalo":false})"));
    EXPECT_EQ(hostScalar("SELECT ID_INTEGRACAO_RAVEX FROM NOVRA_FRO.TIPO_FROTA").toString(), idDe(QStringLiteral("tipos-veiculo")));
    EXPECT_EQ(corDe(QStringLiteral("Tipo Veículo enviado com sucesso...")), kVerde);
    // The carrier by its CNPJ as one path segment, a GET with "{}": found and its id stored; the
    // highlight line follows all the same, and the vehicle is not sent.
    const auto buscas = pedidos(QStringLiteral("GET"), QStringLiteral("/transportadoras/documento/08\\.123\\.456/0001-70"));
    ASSERT_EQ(buscas.size(), 1u);
    EXPECT_EQ(buscas[0].contentType, QByteArrayLiteral("application/json"));
    EXPECT_EQ(hostScalar("SELECT ID_INTEGRACAO_RAVEX FROM NOVRA_FRO.PROPRIETARIO WHERE CODIGO_PROPRIETARIO = 3").toString(),
              QString::number(transportadora));
    EXPECT_TRUE(tela->vExisteTransportadora);
    EXPECT_EQ(corDe(QStringLiteral("Atualização Transportadora enviado com sucesso...")), kVerde);
    EXPECT_EQ(corDe(QStringLiteral("Transportadora não localizada")), TF_IntegracaoMonitoramentoViagens::corDestaque());
    EXPECT_TRUE(pedidos(QStringLiteral("POST"), QStringLiteral("/veiculos")).empty());
    EXPECT_EQ(hostScalar("SELECT CHAVE FROM NOVRA_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR = :i", {{"i", QString::number(transportadora) + QStringLiteral(" INCLUSÃO")}})
                  .toString(),
              QStringLiteral("3"));
    EXPECT_EQ(hostScalar("SELECT CHAVE FROM NOVRA_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR = 'Envio de Tipo Veículo Concluído INCLUSÃO'").toString(),
              QStringLiteral("5"));
}

TEST_F(RavexRoteirizacao, EnviaCargaSendsTheVehicleOfACarrierNotLookedUp)
{
    // Vehicle 8's owner has no CNPJ but its Ravex id: no look-up, the vehicle goes.
    roteirizacao.veiculo = 8;
    abre();
    tela->btnEnviaCarga->Click();
    const auto veiculos = pedidos(QStringLiteral("POST"), QStringLiteral("/veiculos"));
    ASSERT_EQ(veiculos.size(), 1u) << todas().toStdString();
    EXPECT_TRUE(pedidos(QStringLiteral("GET"), QStringLiteral("/transportadoras/.*")).empty());
    EXPECT_FALSE(linhas().contains(QStringLiteral("Transportadora não localizada")));
    EXPECT_EQ(QString::fromUtf8(veiculos[0].body),
              QStringLiteral(R"({"transportadoraId":"%1","tipoVeiculoId":"%2","frota":"F-08","placa":"XYZ9K88","peso":"14000","cubagem":"48.5",)"
                             R"("tara":"7100","eixos":"3","spot":false,"estrangeiro":false})")
                  .arg(QString::number(transportadora), idDe(QStringLiteral("tipos-veiculo"))));
    EXPECT_EQ(hostScalar("SELECT ID_INTEGRACAO_RAVEX FROM NOVRA_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = 8").toString(), idDe(QStringLiteral("veiculos")));
    EXPECT_EQ(corDe(QStringLiteral("Veículo enviado com sucesso...")), kVerde);
    EXPECT_EQ(hostScalar("SELECT CHAVE FROM NOVRA_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR = :i", {{"i", idDe(QStringLiteral("veiculos")) + QStringLiteral(" INCLUSÃO")}})
                  .toString(),
              QStringLiteral("8"));

    // Again: type and vehicle carry their ids, the owner has no CNPJ: nothing goes.
    const size_t antes = sim->received().size();
    abre();
    tela->btnEnviaCarga->Click();
    EXPECT_EQ(envios(antes), 0u) << todas().toStdString();
    EXPECT_TRUE(pedidos(QStringLiteral("GET"), QStringLiteral("/transportadoras/.*"), antes).empty());
}

TEST_F(RavexRoteirizacao, ACarrierRavexDoesNotKnowSendsTheVehicleWhichRavexRefuses)
{
    // Vehicle 7's owner is unknown to Ravex by that CNPJ: not found, so the vehicle goes under an
    // owner without an id, and Ravex refuses it.
    host("UPDATE NOVRA_FRO.PROPRIETARIO SET CNPJ_CPF = '99.999.999/0001-99' WHERE CODIGO_PROPRIETARIO = 3");
    abre();
    tela->btnEnviaCarga->Click();
    EXPECT_FALSE(tela->vExisteTransportadora);
    EXPECT_EQ(corDe(QStringLiteral("Transportadora não localizada")), TF_IntegracaoMonitoramentoViagens::corDestaque()) << todas().toStdString();
    EXPECT_EQ(pedidos(QStringLiteral("POST"), QStringLiteral("/veiculos")).size(), 1u);
    EXPECT_EQ(corDe(QStringLiteral(R"(Atenção! Falha no Envio do Veículo - {"message":"Transportadora  não encontrada","success":false}, )"
                                   R"(verifique no console de integração)")),
              kVermelho)
        << todas().toStdString();
    EXPECT_TRUE(hostList("SELECT ID_INTEGRACAO_RAVEX FROM NOVRA_FRO.EQUIPAMENTO WHERE ID_INTEGRACAO_RAVEX IS NOT NULL").isEmpty());
    EXPECT_TRUE(hostList("SELECT ID_INTEGRACAO_RAVEX FROM NOVRA_FRO.PROPRIETARIO WHERE CODIGO_PROPRIETARIO = 3 AND ID_INTEGRACAO_RAVEX IS NOT NULL")
                    .isEmpty());
}

TEST_F(RavexRoteirizacao, TheAxlesAreTwoForWheelTypes02And05AndThreeOtherwise)
{
    abre();
    struct Caso {
        QVariant rodado;
        const char *eixos;
    } casos[] = {{QStringLiteral("02"), "2"}, {QStringLiteral("05"), "2"}, {QStringLiteral("00"), "3"}, {QStringLiteral("01"), "3"},
                 {QStringLiteral("03"), "3"}, {QStringLiteral("04"), "3"}, {QVariant(), "3"}};
    for (const Caso &c : casos) {
        host("UPDATE NOVRA_FRO.EQUIPAMENTO SET TIPO_RODADO = :r WHERE CODIGO_EQUIPAMENTO = 7", {{"r", c.rodado}});
        fecha("Q_Veiculo");
        EXPECT_EQ(QJsonDocument::fromJson(CorpoVeiculo(*tela).toUtf8()).object().value(QStringLiteral("eixos")).toString(), QString::fromLatin1(c.eixos))
            << c.rodado.toString().toStdString();
    }
}

TEST_F(RavexRoteirizacao, TheTwoUpdatesNothingCallsWorkOnTheirOwn)
{
    abre();
    tela->btnEnviaPedidos->Click();
    roteirizacao.veiculo = 8;
    tela->btnEnviaCarga->Click();
    const QString ponto = idDe(QStringLiteral("pontos-referencia")), veiculo = idDe(QStringLiteral("veiculos"));
    ASSERT_FALSE(veiculo.isEmpty()) << todas().toStdString();

    // The reference point under its id, with the point's body; the id Ravex answers stored.
    host("UPDATE NOVRA_FIN.CLIENTE SET CONTATO = 'Rosa'");
    tela->openQuerys(QStringLiteral("EnviaPedidoRavex"));
    tela->vStatusCode = 0;
    EXPECT_TRUE(tela->Operacao(QStringLiteral("alterarPontoReferencia"), 30, QStringLiteral("alterarPontoReferencia")));
    const auto pontos = pedidos(QStringLiteral("PUT"), QStringLiteral("/pontos-referencia/") + ponto);
    ASSERT_EQ(pontos.size(), 1u) << todas().toStdString();
    EXPECT_EQ(QString::fromUtf8(pontos[0].body), CorpoPontoReferencia(*tela));
    EXPECT_EQ(pontos[0].json().value(QStringLiteral("contato")).toString(), QStringLiteral("Rosa"));
    EXPECT_EQ(sim->cadastroRavex(QStringLiteral("pontos-referencia")).at(0).corpo.value(QStringLiteral("contato")).toString(), QStringLiteral("Rosa"));
    EXPECT_EQ(corDe(QStringLiteral("Ponto de Referência alterado com sucesso...")), kVerde);
    EXPECT_EQ(hostScalar("SELECT ID_INTEGRACAO_RAVEX FROM NOVRA_FIN.CLIENTE").toString(), ponto);
    EXPECT_EQ(tela->vStatusCode, 0);
    EXPECT_EQ(logs("Update de Ponto de Referência Concluído INCLUSÃO"), 1);
    // A point Ravex does not hold: the red line without a suffix, the load list as pending text.
    host("UPDATE NOVRA_FIN.CLIENTE SET ID_INTEGRACAO_RAVEX = 'PR-X'");
    tela->openQuerys(QStringLiteral("EnviaPedidoRavex"));
    EXPECT_THROW(tela->Operacao(QStringLiteral("alterarPontoReferencia"), 30, QStringLiteral("alterarPontoReferencia")), EAbortMonitoramento);
    EXPECT_EQ(linhas().last(), QStringLiteral(R"(Atenção! Falha na Alteração do Ponto de Referência - {"message":"Ponto de referência PR-X não )"
                                              R"(encontrado","success":false})"));
    EXPECT_EQ(tela->vIdentificador, QStringLiteral("0"));
    EXPECT_EQ(hostScalar("SELECT ID_INTEGRACAO_RAVEX FROM NOVRA_FIN.CLIENTE").toString(), QStringLiteral("PR-X"));

    // The vehicle under its own id (not its owner's), the vehicle's tare, "spot" true.
    fecha("Q_Veiculo");
    EXPECT_TRUE(tela->Operacao(QStringLiteral("alterarVeiculoRavex"), 30, QStringLiteral("alterarVeiculo")));
    const auto veiculos = pedidos(QStringLiteral("PUT"), QStringLiteral("/veiculos/") + veiculo);
    ASSERT_EQ(veiculos.size(), 1u) << todas().toStdString();
    EXPECT_EQ(QString::fromUtf8(veiculos[0].body), QStringLiteral(R"({"tipoVeiculoId":"%1","frota":"F-08","peso":"14000","cubagem":"48.5",)"
                                                                  R"("tara":"7100","spot":true})")
                                                       .arg(idDe(QStringLiteral("tipos-veiculo"))));
    EXPECT_EQ(linhas().last(), QStringLiteral("Veículo enviado com sucesso..."));
    EXPECT_EQ(hostScalar("SELECT ID_INTEGRACAO_RAVEX FROM NOVRA_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = 8").toString(), veiculo);
    // A vehicle Ravex does not hold.
    host("UPDATE NOVRA_FRO.EQUIPAMENTO SET ID_INTEGRACAO_RAVEX = 'VE-X' WHERE CODIGO_EQUIPAMENTO = 8");
    fecha("Q_Veiculo");
    EXPECT_THROW(tela->Operacao(QStringLiteral("alterarVeiculoRavex"), 30, QStringLiteral("alterarVeiculo")), EAbortMonitoramento);
    EXPECT_EQ(linhas().last(), QStringLiteral(R"(Atenção! Falha na Atualização do Veículo - {"message":"Veículo VE-X não encontrado","success":false}, )"
                                              R"(verifique no console de integração)"));
    EXPECT_EQ(tela->vIdentificador, QStringLiteral("Atualização de Veículo Pendente"));
}

TEST_F(RavexRoteirizacao, TheChainsNeedTheRoutingScreenAndTheirButtonsStayHidden)
{
    abre();
    for (TButton *b : {tela->btnEnviaCarga, tela->btnEnviaPedidos, tela->btnProcessaRetorno, tela->btnCancelaRota})
        EXPECT_FALSE(b->isVisibleTo(tela.get())) << b->objectName().toStdString();
    // Without the host's routing screen nothing is asked of Ravex.
    F_IntegracaoPedidosRoteirizacao = nullptr;
    tela->btnEnviaPedidos->Click();
    tela->btnEnviaCarga->Click();
    EXPECT_EQ(corDe(QStringLiteral("Atenção! A tela Integração Roteirização não está aberta; nada foi enviado ao Ravex")), kVermelho);
    EXPECT_TRUE(sim->received().empty());
    // An order of another company and a vehicle nobody registered stop nothing of their own: the
    // chains go on as they read them, with no message but the operations' own.
    F_IntegracaoPedidosRoteirizacao = &roteirizacao;
    host("UPDATE NOVRA_VEN.PEDIDO SET CODIGO_EMPRESA = 2");
    roteirizacao.veiculo = 99;
    tela->btnEnviaPedidos->Click();
    tela->btnEnviaCarga->Click();
    EXPECT_FALSE(todas().contains(QStringLiteral("nada foi enviado ao Ravex; ")));
    EXPECT_FALSE(todas().contains(QStringLiteral("não encontrado na empresa"))) << todas().toStdString();
    EXPECT_FALSE(todas().contains(QStringLiteral("Veículo 99 não cadastrado"))) << todas().toStdString();
    EXPECT_GT(envios(), 0u);
}

}  // namespace
