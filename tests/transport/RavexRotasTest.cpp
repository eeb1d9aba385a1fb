// The routes Ravex planned, against the provider's simulator with a double of the routing screen:
// "Processa Retorno" turns each route of the window into a new load list for the route's vehicle
// and assigns its orders, refusing those of another company, on a load list or cancelled; a plate
// of no active vehicle records an inconsistency on a session of its own and stops the import;
// "Cancelar Rotas" cancels the route and its orders at Ravex and changes nothing here.
#include "RavexFixture.h"
#include "TestSupport.h"

#include "module/DataModule_Library.h"
#include "module/U_NOVRA.h"
#include "transport/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "transport/monitoring/U_IntegracaoPedidosRoteirizacao.h"

#include <QJsonArray>
#include <QLocale>
#include <QTemporaryDir>
#include <QUrlQuery>

namespace {

using Sim = MonitoramentoSimulator;
const QColor kVermelho(255, 0, 0), kVerde(0, 128, 0);

class RavexRotas : public RavexFixture {
protected:
    TelaRoteirizacao roteirizacao;
    // Ravex's ids of the vehicles and orders it holds.
    int veiculoAbc = 0, veiculoXyz = 0, veiculoInativo = 0;
    std::map<int, int> pedidoRavex;  // order number -> Ravex id

    void SetUp() override
    {
        ModuleFixture::SetUp();
        configuraRavex({{"obterRotas", "/rotas?"},
                        {"obterItensRota", "/rotas/:id_rota/itens"},
                        {"cancelarRota", "/rotas/:roteiro_integracao_ravex/cancelar"},
                        {"cancelarPedido", "/rotas/:roteiro_integracao_ravex/pedidos/cancelar"}});
        // The last routes were fetched at six this morning.
        host("UPDATE NOVRA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = '28/12/2026 06:00:00' WHERE NOME_RECURSO = 'obterRotas'");

        // The fleet: a plate stored with a blank, one without, and an inactive vehicle.
        equipamento(7, "ABC 1234", "A");
        equipamento(8, "XYZ9K88", "A");
        equipamento(9, "QQQ 1111", "I");
        // Orders 7001 to 7003 of company 1; 7004 of company 2; 7005 on load list 500; 7006 cancelled, 7007 returned.
        insereLinha(QStringLiteral("NOVRA_VEN.ROMANEIO"), {{"SEQUENCIAL_ROMANEIO", 500}, {"CODIGO_EMPRESA", 1}});
        for (int n : {7001, 7002, 7003, 7004, 7005, 7006, 7007}) {
            QVariantMap v{{"SEQUENCIAL_PEDIDO", n}, {"CODIGO_EMPRESA", n == 7004 ? 2 : 1}, {"SITUACAO", "A"}};
            if (n == 7005)
                v.insert(QStringLiteral("SEQUENCIAL_ROMANEIO"), 500);
            if (n == 7006)
                v.insert(QStringLiteral("SITUACAO"), QStringLiteral("C"));
            if (n == 7007)
                v.insert(QStringLiteral("SITUACAO"), QStringLiteral("R"));
            insereLinha(QStringLiteral("NOVRA_VEN.PEDIDO"), v);
            pedidoRavex[n] = sim->registraRavex(QStringLiteral("pedidos"), {{QStringLiteral("numero"), QString::number(n)}});
        }
        // What Ravex holds of the fleet, as the routing screen sent it.
        veiculoAbc = sim->registraRavex(QStringLiteral("veiculos"), {{QStringLiteral("placa"), QStringLiteral("ABC-1234")}});
        veiculoXyz = sim->registraRavex(QStringLiteral("veiculos"), {{QStringLiteral("placa"), QStringLiteral("XYZ9K88")}});
        veiculoInativo = sim->registraRavex(QStringLiteral("veiculos"), {{QStringLiteral("placa"), QStringLiteral("QQQ-1111")}});

        roteirizacao.veiculo = 7;
        F_IntegracaoPedidosRoteirizacao = &roteirizacao;
    }
    void TearDown() override
    {
        F_IntegracaoPedidosRoteirizacao = nullptr;
        RavexFixture::TearDown();
    }
    void equipamento(int codigo, const char *placa, const char *ativo)
    {
        insereLinha(QStringLiteral("NOVRA_FRO.EQUIPAMENTO"),
                    {{"CODIGO_EQUIPAMENTO", codigo}, {"DESCRICAO", "Caminhão"}, {"NUMERO_PLACA", placa}, {"ATIVO_INATIVO", ativo}});
    }
    // A route Ravex planned today at ten (or at the instant given).
    int rota(int veiculo, const std::vector<std::pair<int, QJsonValue>> &pedidos, double metros,
             const QDateTime &quando = QDateTime(QDate(2026, 12, 28), QTime(10, 0)))
    {
        std::vector<Sim::ParadaRavex> paradas;
        for (const auto &p : pedidos)
            paradas.push_back({pedidoRavex.at(p.first), p.second});
        const int id = sim->planejaRota(veiculo, paradas, metros, quando);
        EXPECT_NE(id, 0);
        return id;
    }
    TF_IntegracaoMonitoramentoViagens *abre()
    {
        tela.reset(CreateForm<TF_IntegracaoMonitoramentoViagens>());
        tela->vCodigoEmpresa = 1;
        tela->FormShow();
        return tela.get();
    }
    int logs(const QString &identificador)
    {
        return hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR = :i", {{"i", identificador + QStringLiteral(" INCLUSÃO")}})
            .toInt();
    }
    QString romaneioDe(int pedido)
    {
        return hostScalar("SELECT NVL(SEQUENCIAL_ROMANEIO, 0) FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :p", {{"p", pedido}}).toString();
    }
    int conta(const char *tabela) { return hostScalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela)).toInt(); }
};

TEST_F(RavexRotas, EachRouteOfTheWindowBecomesALoadListForItsVehicleWithItsOrders)
{
    // A workstation writing numbers with a decimal comma reads the distance all the same.
    const LocalidadeTemporaria localidade(QLocale(QLocale::Portuguese, QLocale::Brazil));
    roteirizacao.frete.clear();
    // Two routes in the window (the plate as Ravex writes it, with a hyphen), one planned tomorrow.
    const int a = rota(veiculoAbc, {{7001, 2}, {7002, QJsonValue()}}, 12345);
    const int b = rota(veiculoXyz, {{7003, 1}}, 800);
    rota(veiculoXyz, {{7003, 1}}, 100, QDateTime(QDate(2026, 12, 29), QTime(10, 0)));
    abre();
    tela->btnProcessaRetorno->Click();
    ASSERT_EQ(corDe(QStringLiteral("Roteirização id: %1 concluída...").arg(b)), kVerde) << todas().toStdString();
    EXPECT_EQ(tela->actionButton, QStringLiteral("Processa Retorno"));
    EXPECT_EQ(corDe(QStringLiteral("Roteirização id: %1 concluída...").arg(a)), kVerde);
    EXPECT_TRUE(linhas().contains(QStringLiteral("Rotas Localizadas")));
    EXPECT_EQ(linhas().count(QStringLiteral("Iniciando Roteirização")), 2);

    // The window: a day from the resource's pointer, written as it stands with a "Z".
    ASSERT_EQ(pedidos(QStringLiteral("GET"), QStringLiteral("/rotas")).size(), 1u);
    EXPECT_EQ(QString::fromUtf8(pedidos(QStringLiteral("GET"), QStringLiteral("/rotas")).at(0).target),
              QStringLiteral("/rotas?pDataInicial=2026-12-28T06:00:00.000Z&pDataFinal=2026-12-29T06:00:00.000Z"));
    EXPECT_EQ(pedidos(QStringLiteral("GET"), QStringLiteral("/rotas/%1/itens").arg(a)).size(), 1u);
    EXPECT_EQ(pedidos(QStringLiteral("GET"), QStringLiteral("/rotas/%1/itens").arg(b)).size(), 1u);

    // Two load lists numbered one after the other, each under its own header.
    const QStringList romaneios = hostList("SELECT SEQUENCIAL_ROMANEIO FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO <> 500 ORDER BY 1").split(',');
    ASSERT_EQ(romaneios.size(), 2);
    EXPECT_EQ(romaneios[1].toInt(), romaneios[0].toInt() + 1);
    EXPECT_EQ(hostList("SELECT CODIGO_EMPRESA || '/' || SITUACAO || '/' || NOME_ARQUIVO FROM NOVRA_VEN.RETORNO_ROTEIRIZADOR ORDER BY 1"),
              QStringLiteral("1/F/Retorno Integração RAVEX,1/F/Retorno Integração RAVEX"));
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.RETORNO_ROTEIRIZADOR WHERE DATA_IMPORTACAO IS NULL").toInt(), 0);
    // Each column of the load list as the import gives it: the route's id, its header, the fixed
    // flags, the default freight "0" when the screen has none, the distance in km (12345 m and
    // 800 m), the database user, the vehicle by its plate.
    const QString usuario = UsuarioBanco();
    struct Caso {
        int rota;
        const char *veiculo;
        double km;
    } casos[] = {{a, "7", 12345 / 1000.0}, {b, "8", 800 / 1000.0}};
    for (const Caso &c : casos) {
        const QString linha = hostScalar(
                                  "SELECT R.ID_RETORNO_ROTEIRIZADOR || '|' || R.CODIGO_EMPRESA || '|' || R.EXPORTACAO || '|' || R.TIPO_TRANSPORTE || '|' || R.EXPEDIDO"
                                  " || '|' || R.LIBERADO || '|' || R.VALOR_FRETE || '|' || R.LOCAL_EXPEDICAO || '|' || R.POSSUI_ROMANEIO_TRANSBORDO"
                                  " || '|' || R.CODIGO_MODALIDADE_FRETE || '|' || R.FRETE || '|' || R.KM_INICIAL || '|' || R.VALE"
                                  " || '|' || R.SOBRA || '|' || R.EM_EXPEDICAO || '|' || R.IMPRESSO_FATURAMENTO || '|' || R.IMPRESSO_ESTOQUE"
                                  " || '|' || R.NAO_POSSUI_BO || '|' || R.NAO_POSSUI_CHEQUE || '|' || R.PAGAR_DESCARGA || '|' || R.PAGAR_ENTREGA"
                                  " || '|' || R.DESPESA_ADICIONAL_FRETE || '|' || R.EXPEDICAO_PALM || '|' || R.USUARIO_VISTO || '|' || R.CODIGO_VEICULO"
                                  " || '|' || R.VALOR_PEDAGIO"
                                  " FROM NOVRA_VEN.ROMANEIO R WHERE R.ID_INTEGRACAO_RAVEX = :rota AND R.DATA IS NOT NULL AND R.DATA_SAIDA = R.DATA",
                                  {{"rota", QString::number(c.rota)}})
                                  .toString();
        const QString header = hostScalar("SELECT ID_RETORNO_ROTEIRIZADOR FROM NOVRA_VEN.ROMANEIO WHERE ID_INTEGRACAO_RAVEX = :rota",
                                          {{"rota", QString::number(c.rota)}})
                                   .toString();
        EXPECT_EQ(linha, header + QStringLiteral("|1|0|PR|0|1|0|L|0|0|E|0|0|0|0|0|0|0|0|0|0|0|0|") + usuario
                             + QLatin1Char('|') + QLatin1String(c.veiculo) + QStringLiteral("|0"))
            << c.rota;
        EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.RETORNO_ROTEIRIZADOR WHERE ID_RETORNO_ROTEIRIZADOR = :h", {{"h", header}}).toInt(), 1);
        EXPECT_DOUBLE_EQ(hostScalar("SELECT KM_FINAL FROM NOVRA_VEN.ROMANEIO WHERE ID_INTEGRACAO_RAVEX = :rota", {{"rota", QString::number(c.rota)}}).toDouble(),
                         c.km)
            << c.rota;
    }

    // The orders under their load lists, with the plate and loading order Ravex gave (none for a null one).
    const QString ra = hostScalar("SELECT SEQUENCIAL_ROMANEIO FROM NOVRA_VEN.ROMANEIO WHERE ID_INTEGRACAO_RAVEX = :r", {{"r", QString::number(a)}}).toString();
    const QString rb = hostScalar("SELECT SEQUENCIAL_ROMANEIO FROM NOVRA_VEN.ROMANEIO WHERE ID_INTEGRACAO_RAVEX = :r", {{"r", QString::number(b)}}).toString();
    EXPECT_EQ(romaneioDe(7001), ra);
    EXPECT_EQ(romaneioDe(7002), ra);
    EXPECT_EQ(romaneioDe(7003), rb);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO IN (7001, 7002, 7003) AND USUARIO_INCLUSAO_ROMANEIO = :u "
                         "AND DATA_INCLUSAO_ROMANEIO IS NOT NULL",
                         {{"u", usuario}})
                  .toInt(),
              3);
    EXPECT_EQ(hostList("SELECT P.SEQUENCIAL_PEDIDO || '/' || P.CODIGO_EMPRESA || '/' || P.PLACA || '/' || NVL(TO_CHAR(P.ORDEM_CARREGAMENTO), '-') "
                       "FROM NOVRA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO P JOIN NOVRA_VEN.ROMANEIO R ON R.ID_RETORNO_ROTEIRIZADOR = P.ID_RETORNO_ROTEIRIZADOR "
                       "ORDER BY P.SEQUENCIAL_PEDIDO"),
              QStringLiteral("7001/1/ABC-1234/2,7002/1/ABC-1234/-,7003/1/XYZ9K88/1"));
    // The log: a row per order, the final row keyed by the first route's id; all committed.
    EXPECT_EQ(logs(QStringLiteral("Atualização de Ítens Rotas Concluído")), 3);
    EXPECT_EQ(hostScalar("SELECT CHAVE FROM NOVRA_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR = 'Rotas finalizada e Concluído INCLUSÃO'").toString(),
              QString::number(a));
    EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
    EXPECT_EQ(conta("NOVRA_VEN.RETORNO_ROTEIRIZADOR_INCONSIS"), 0);
}

TEST_F(RavexRotas, TheWindowIsADayFromThePointerOfTheLastRoutesRow)
{
    abre();
    tela->btnProcessaRetorno->Click();
    // Nothing planned: the highlight line, and the final row all the same.
    EXPECT_EQ(corDe(QStringLiteral("Nenhuma Roteirização Disponível...")), TF_IntegracaoMonitoramentoViagens::corDestaque()) << todas().toStdString();
    EXPECT_EQ(logs(QStringLiteral("Rotas finalizada e Concluído")), 1);
    EXPECT_EQ(conta("NOVRA_VEN.RETORNO_ROTEIRIZADOR"), 0);
    // What the simulator was asked: the target with its query.
    auto consultas = [&] {
        QStringList q;
        for (const auto &r : sim->received())
            if (r.path == QLatin1String("/rotas"))
                q << QString::fromUtf8(r.target);
        return q;
    };
    ASSERT_EQ(consultas().size(), 1);
    EXPECT_EQ(consultas().at(0), QStringLiteral("/rotas?pDataInicial=2026-12-28T06:00:00.000Z&pDataFinal=2026-12-29T06:00:00.000Z"));

    // The next import starts where the last row of the resource moved the pointer.
    const QDateTime ponteiro = QDateTime::fromString(
        hostScalar("SELECT PONTEIRO_INTEGRACAO FROM NOVRA_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = 'obterRotas'").toString(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    ASSERT_TRUE(ponteiro.isValid());
    abre();
    tela->btnProcessaRetorno->Click();
    ASSERT_EQ(consultas().size(), 2);
    const QString fmt = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");
    EXPECT_EQ(consultas().at(1), QStringLiteral("/rotas?pDataInicial=") + ponteiro.toString(fmt) + QStringLiteral("Z&pDataFinal=")
                                     + ponteiro.addDays(1).toString(fmt) + QStringLiteral("Z"));
}

TEST_F(RavexRotas, RefusedOrdersAreNamedAndTheRestOfTheirRouteStaysAssigned)
{
    // The first order of the route is refused: its header and load list stay with the others.
    const int a = rota(veiculoAbc, {{7004, 1}, {7001, 2}, {7005, 3}, {7006, 4}, {7002, 5}, {7007, 6}}, 1000);
    const int b = rota(veiculoXyz, {{7003, 1}}, 500);
    abre();
    tela->btnProcessaRetorno->Click();
    const QStringList vermelhas = {QStringLiteral("Pedido não é da empresa corrente"), QStringLiteral("Pedido já está vinculado a um romaneio"),
                                   QStringLiteral("Pedido cancelado")};
    for (const QString &v : vermelhas)
        EXPECT_EQ(corDe(v), kVermelho) << v.toStdString() << "\n" << todas().toStdString();
    EXPECT_EQ(linhas().count(QStringLiteral("Pedido cancelado")), 2);
    const QString ra = hostScalar("SELECT SEQUENCIAL_ROMANEIO FROM NOVRA_VEN.ROMANEIO WHERE ID_INTEGRACAO_RAVEX = :r", {{"r", QString::number(a)}}).toString();
    ASSERT_FALSE(ra.isEmpty()) << todas().toStdString();
    EXPECT_EQ(romaneioDe(7001), ra);
    EXPECT_EQ(romaneioDe(7002), ra);
    EXPECT_EQ(romaneioDe(7004), QStringLiteral("0"));
    EXPECT_EQ(romaneioDe(7005), QStringLiteral("500"));
    EXPECT_EQ(romaneioDe(7006), QStringLiteral("0"));
    EXPECT_EQ(hostList("SELECT SEQUENCIAL_PEDIDO FROM NOVRA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO ORDER BY 1"), QStringLiteral("7001,7002"));
    EXPECT_EQ(conta("NOVRA_VEN.RETORNO_ROTEIRIZADOR"), 1);
    EXPECT_EQ(logs(QStringLiteral("Atualização de Ítens Rotas Pendente")), 4);
    EXPECT_EQ(logs(QStringLiteral("Atualização de Ítens Rotas Concluído")), 2);
    // The import stops after that route: no next route, no final row.
    EXPECT_TRUE(pedidos(QStringLiteral("GET"), QStringLiteral("/rotas/%1/itens").arg(b)).empty());
    EXPECT_EQ(romaneioDe(7003), QStringLiteral("0"));
    EXPECT_EQ(logs(QStringLiteral("Rotas finalizada e Concluído")), 0);
    EXPECT_FALSE(linhas().contains(QStringLiteral("Roteirização id: %1 concluída...").arg(a)));
    EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
}

// A route whose every order is refused leaves no load list and no header: only the routes before
// it stay, and the import stops there.
TEST_F(RavexRotas, ARouteWhoseOrdersAreAllRefusedLeavesNoEmptyLoadList)
{
    const int a = rota(veiculoXyz, {{7001, 1}}, 500);
    const int b = rota(veiculoAbc, {{7004, 1}, {7005, 2}, {7006, 3}}, 1000, QDateTime(QDate(2026, 12, 28), QTime(11, 0)));
    abre();
    tela->btnProcessaRetorno->Click();
    const QString ra = hostScalar("SELECT SEQUENCIAL_ROMANEIO FROM NOVRA_VEN.ROMANEIO WHERE ID_INTEGRACAO_RAVEX = :r", {{"r", QString::number(a)}}).toString();
    ASSERT_FALSE(ra.isEmpty()) << todas().toStdString();
    EXPECT_EQ(romaneioDe(7001), ra);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ROMANEIO WHERE ID_INTEGRACAO_RAVEX = :r", {{"r", QString::number(b)}}).toInt(), 0);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO NOT IN (500, :a)", {{"a", ra}}).toInt(), 0);
    EXPECT_EQ(conta("NOVRA_VEN.RETORNO_ROTEIRIZADOR"), 1);
    EXPECT_EQ(hostList("SELECT SEQUENCIAL_PEDIDO FROM NOVRA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO ORDER BY 1"), QStringLiteral("7001"));
    EXPECT_EQ(logs(QStringLiteral("Atualização de Ítens Rotas Pendente")), 3);
    EXPECT_EQ(logs(QStringLiteral("Rotas finalizada e Concluído")), 0);
    EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
}

TEST_F(RavexRotas, TheChecksFindTheVehicleByItsPlateAndNameWhatAnOrderFails)
{
    abre();
    struct Placa {
        const char *placa;
        int codigo;
    } placas[] = {{"ABC-1234", 7}, {" ABC 1234 ", 7}, {"XYZ9K88", 8}};
    for (const Placa &p : placas)
        EXPECT_EQ(tela->BuscaVeiculoPorPlaca(QString::fromLatin1(p.placa), 1, 0), p.codigo) << p.placa;
    // The inactive vehicle is not found.
    EXPECT_THROW(tela->BuscaVeiculoPorPlaca(QStringLiteral("QQQ-1111"), 1, 0), EAbortMonitoramento);

    struct Pedido {
        int numero;
        bool outraEmpresa, emRomaneio, cancelado;
    } casos[] = {{7001, false, false, false}, {7004, true, false, false}, {7005, false, true, false},
                 {7006, false, false, true},  {7007, false, false, true},  {9999, true, false, false}};
    for (const Pedido &c : casos) {
        EXPECT_EQ(tela->PedidoOutraEmpresa(QString(), 1, c.numero, 0), c.outraEmpresa) << c.numero;
        EXPECT_EQ(tela->PedidoEmRomaneio(QString(), 1, c.numero, 0), c.emRomaneio) << c.numero;
        EXPECT_EQ(tela->PedidoCancelado(QString(), 1, c.numero, 0), c.cancelado) << c.numero;
    }
    // An order on a load list and cancelled fails both.
    host("UPDATE NOVRA_VEN.PEDIDO SET SITUACAO = 'C' WHERE SEQUENCIAL_PEDIDO = 7005");
    EXPECT_TRUE(tela->PedidoEmRomaneio(QString(), 1, 7005, 0));
    EXPECT_TRUE(tela->PedidoCancelado(QString(), 1, 7005, 0));
}

// The inconsistency goes on the shared database and commits what is open there, the caller's
// rows with it: they stay though the caller then rolls back.
TEST_F(RavexRotas, TheMissingPlatesInconsistencyCommitsTheSharedDatabase)
{
    abre();
    TDatabase *db = DataModule_Library->Database1;
    db->StartTransaction();
    auto q = NovaConsulta(QStringLiteral("UPDATE NOVRA_VEN.PEDIDO SET SITUACAO = 'R' WHERE SEQUENCIAL_PEDIDO = 7001"));
    q->ExecSQL();
    EXPECT_THROW(tela->BuscaVeiculoPorPlaca(QStringLiteral("ZZZ-0000"), 1, 777), EAbortMonitoramento);
    EXPECT_FALSE(db->InTransaction());
    if (db->InTransaction())
        db->Rollback();
    EXPECT_EQ(hostScalar("SELECT SITUACAO FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 7001").toString(), QStringLiteral("R"));
    EXPECT_EQ(hostList("SELECT SEQUENCIAL_ROMANEIO || '/' || DESCRICAO_INCONSISTENCIA || '/' || PLACA FROM NOVRA_VEN.RETORNO_ROTEIRIZADOR_INCONSIS "
                       "WHERE SEQUENCIAL_ROMANEIO = 777 AND DATA_IMPORTACAO IS NOT NULL"),
              QStringLiteral("777/Veículo não cadastrado./ZZZ-0000"));
    EXPECT_EQ(corDe(QStringLiteral("Atenção! Veículo não cadastrado, verifique no console de integração")), kVermelho);
}

TEST_F(RavexRotas, APlateOfNoVehicleRecordsAnInconsistencyAndStopsTheImport)
{
    const int a = rota(veiculoAbc, {{7001, 1}}, 1000);
    rota(veiculoInativo, {{7002, 1}}, 1000);
    abre();
    tela->btnProcessaRetorno->Click();
    EXPECT_EQ(corDe(QStringLiteral("Atenção! Veículo não cadastrado, verifique no console de integração")), kVermelho) << todas().toStdString();
    EXPECT_TRUE(todas().contains(QStringLiteral("Atenção! Falha na Atualização de Rotas - ")));
    EXPECT_EQ(tela->vIdentificador, QStringLiteral("Atualização de Rotas Pendente"));
    // The route before it is whole; nothing of the refused one is written but the inconsistency.
    const QString ra = hostScalar("SELECT SEQUENCIAL_ROMANEIO FROM NOVRA_VEN.ROMANEIO WHERE ID_INTEGRACAO_RAVEX = :r", {{"r", QString::number(a)}}).toString();
    ASSERT_FALSE(ra.isEmpty());
    EXPECT_EQ(romaneioDe(7001), ra);
    EXPECT_EQ(romaneioDe(7002), QStringLiteral("0"));
    EXPECT_EQ(conta("NOVRA_VEN.RETORNO_ROTEIRIZADOR"), 1);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO <> 500").toInt(), 1);
    // The load list number it would have had, the company, the plate as Ravex wrote it, order 0.
    EXPECT_EQ(hostList("SELECT SEQUENCIAL_ROMANEIO || '/' || DESCRICAO_INCONSISTENCIA || '/' || CODIGO_EMPRESA || '/' || SEQUENCIAL_PEDIDO || '/' || PLACA "
                       "FROM NOVRA_VEN.RETORNO_ROTEIRIZADOR_INCONSIS WHERE DATA_IMPORTACAO IS NOT NULL"),
              QString::number(ra.toInt() + 1) + QStringLiteral("/Veículo não cadastrado./1/0/QQQ-1111"));
    EXPECT_EQ(logs(QStringLiteral("Rotas finalizada e Concluído")), 0);
    EXPECT_EQ(logs(QStringLiteral("Atualização de Rotas Pendente")), 1);
    // Recorded as a failure, not under the 200 of the routes' answer.
    EXPECT_EQ(tela->vStatusCode, 999);
    EXPECT_NE(hostScalar("SELECT SITUACAO FROM NOVRA_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR = 'Atualização de Rotas Pendente INCLUSÃO'").toString(),
              QStringLiteral("Integração Concluida"));
    EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
}

TEST_F(RavexRotas, AFailedAnswerRollsTheRouteUnderWayBack)
{
    const char *const resposta = R"({"success":false,"message":"fora do ar"})";
    struct Caso {
        const char *caminho, *vermelha, *pendente;
    } casos[] = {
        {"/rotas/", "Atenção! Falha na Atualização de Ítens Rotas - ", "Atualização de Rotas Pendente"},
        {"/rotas", "Atenção! Falha na Atualização de Rotas - ", "Atualização de Rotas Pendente"},
    };
    rota(veiculoAbc, {{7001, 1}}, 1000);
    for (const Caso &c : casos) {
        sim->roteiro(QString::fromLatin1(c.caminho), 503, resposta);
        abre();
        tela->btnProcessaRetorno->Click();
        EXPECT_EQ(corDe(QString::fromUtf8(c.vermelha) + QString::fromLatin1(resposta) + QStringLiteral(", verifique no console de integração")), kVermelho)
            << c.caminho << "\n" << todas().toStdString();
        EXPECT_EQ(tela->vIdentificador, QString::fromUtf8(c.pendente)) << c.caminho;
        EXPECT_EQ(tela->vStatusCode, 503) << c.caminho;
        EXPECT_EQ(linhas().last(), QStringLiteral("Operation aborted")) << c.caminho;
        EXPECT_EQ(conta("NOVRA_VEN.RETORNO_ROTEIRIZADOR"), 0) << c.caminho;
        EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO <> 500").toInt(), 0) << c.caminho;
        EXPECT_EQ(romaneioDe(7001), QStringLiteral("0")) << c.caminho;
        EXPECT_FALSE(DataModule_Library->Database1->InTransaction()) << c.caminho;
    }
    EXPECT_EQ(logs(QStringLiteral("Atualização de Rotas Pendente")), 2);
}

TEST_F(RavexRotas, CancelarRotasCancelsTheRouteAndItsOrdersAtRavexOnly)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("ravex.json"));
    sim->setArquivo(arquivo);
    const int a = rota(veiculoAbc, {{7001, 1}}, 1000);
    abre();
    tela->btnProcessaRetorno->Click();
    ASSERT_EQ(corDe(QStringLiteral("Roteirização id: %1 concluída...").arg(a)), kVerde) << todas().toStdString();
    const QString antes = hostList("SELECT SEQUENCIAL_ROMANEIO || '/' || ID_INTEGRACAO_RAVEX FROM NOVRA_VEN.ROMANEIO ORDER BY 1") + romaneioDe(7001);

    // The routing screen names the route; its vehicle is the log's key.
    abre();
    tela->vidRetornoRoteirizador = a;
    tela->btnCancelaRota->Click();
    EXPECT_EQ(corDe(QStringLiteral("Roteirização Cancelada com sucesso...")), kVerde) << todas().toStdString();
    EXPECT_EQ(tela->actionButton, QStringLiteral("Cancelar Rotas"));
    ASSERT_EQ(pedidos(QStringLiteral("PUT"), QStringLiteral("/rotas/%1/cancelar").arg(a)).size(), 1u);
    ASSERT_EQ(pedidos(QStringLiteral("PUT"), QStringLiteral("/rotas/%1/pedidos/cancelar").arg(a)).size(), 1u);
    EXPECT_EQ(QString::fromUtf8(pedidos(QStringLiteral("PUT"), QStringLiteral("/rotas/%1/cancelar").arg(a)).at(0).body), QStringLiteral("{}"));
    EXPECT_EQ(hostList("SELECT CHAVE FROM NOVRA_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR = :i", {{"i", QString::number(a) + QStringLiteral(" INCLUSÃO")}}),
              QStringLiteral("7,7"));
    EXPECT_EQ(hostList("SELECT SEQUENCIAL_ROMANEIO || '/' || ID_INTEGRACAO_RAVEX FROM NOVRA_VEN.ROMANEIO ORDER BY 1") + romaneioDe(7001), antes);

    // Ravex keeps the cancellation across a restart and refuses it a second time.
    sim = std::make_unique<Sim>(Sim::Provedor::Ravex);
    sim->conta(QString(), QStringLiteral("conta-ravex"), QStringLiteral("senha-ravex"));
    sim->setArquivo(arquivo);
    host("UPDATE NOVRA_MAT.INTEGRACAO_API SET URL = :u, TOKEN = NULL", {{"u", sim->url()}});
    EXPECT_TRUE(sim->rotaRavex(a).value(QStringLiteral("cancelada")).toBool());
    EXPECT_TRUE(sim->rotaRavex(a).value(QStringLiteral("pedidosCancelados")).toBool());
    abre();
    tela->vidRetornoRoteirizador = a;
    tela->btnCancelaRota->Click();
    EXPECT_EQ(corDe(QStringLiteral(R"(Atenção! Falha no Cancelamento da Roteirização - {"message":"Rota já cancelada","success":false}, )"
                                   R"(verifique no console de integração)")),
              kVermelho)
        << todas().toStdString();
    EXPECT_EQ(tela->vIdentificador, QStringLiteral("Cancelamento da Roteirização Pendente"));
    EXPECT_TRUE(pedidos(QStringLiteral("PUT"), QStringLiteral("/rotas/.*/pedidos/cancelar")).empty());
    // A route Ravex never planned.
    abre();
    tela->vidRetornoRoteirizador = 424242;
    tela->btnCancelaRota->Click();
    EXPECT_EQ(corDe(QStringLiteral(R"(Atenção! Falha no Cancelamento da Roteirização - {"message":"Rota 424242 não encontrada","success":false}, )"
                                   R"(verifique no console de integração)")),
              kVermelho)
        << todas().toStdString();
}

TEST_F(RavexRotas, TheRouteChainsNeedTheRoutingScreen)
{
    rota(veiculoAbc, {{7001, 1}}, 1000);
    F_IntegracaoPedidosRoteirizacao = nullptr;
    abre();
    tela->btnProcessaRetorno->Click();
    tela->btnCancelaRota->Click();
    EXPECT_EQ(corDe(QStringLiteral("Atenção! A tela Integração Roteirização não está aberta; nada foi enviado ao Ravex")), kVermelho);
    EXPECT_TRUE(sim->received().empty());
    EXPECT_EQ(tela->OperacaoRoteirizadorCancelaPedidos(30, QStringLiteral("X")), QString());
    EXPECT_EQ(conta("NOVRA_VEN.RETORNO_ROTEIRIZADOR"), 0);
}

}  // namespace
