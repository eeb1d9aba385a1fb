// The routes Ravex planned for the orders and vehicles the routing screen sent it: every route of
// the window becomes a new load list for its vehicle with the route's orders assigned to it, and a
// route (with its orders) can be cancelled at Ravex. A route is written whole or not at all: its
// header, load list and accepted orders go in one unit, committed when the route is done; a
// refused order writes nothing and undoes nothing else.
#include "transport/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "transport/monitoring/U_IntegracaoPedidosRoteirizacao.h"
#include "transport/monitoring/U_MonitoramentoJson.h"
#include "transport/monitoring/U_RavexComum.h"

#include "framework/UnidadeTrabalho.h"
#include "module/DataModule_Library.h"
#include "module/U_NOVRA.h"
#include "vcl/Controls.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace {

using Tela = TF_IntegracaoMonitoramentoViagens;
using namespace ravex;

// Asks Ravex for the routes of a one-day window, turns them into load lists, and cancels a route
// there by its id. obterRotas walks the answer and hands one route at a time to importaRota, which
// leaves the new load list and the route's id in vSequencialRomaneio and vIdRota for
// obterItensRota to read. There a false result means a refused order, while aborta records the
// failure on the screen object and throws. cancelarRota and cancelarPedido share cancela, and the
// first runs the second by name. The public chains check the parameters and authenticate before
// they run an operation.
TDatabase *banco() { return DataModule_Library->Database1; }

// The data array of an answer; anything else is a failure of the operation.
QJsonArray dados(const QString &texto)
{
    // Text that is not JSON gives a null document whose object() is empty, so malformed text, a
    // missing field and a field of another type all end in the exception below. An empty array
    // passes and means there is nothing to import.
    const QJsonValue d = QJsonDocument::fromJson(texto.toUtf8()).object().value(QStringLiteral("data"));
    if (!d.isArray())
        throw Exception(QStringLiteral("Resposta sem a lista \"data\""));
    return d.toArray();
}

// A JSON value as text: numbers as plain decimals, whole numbers bare.
QString textoJson(const QJsonValue &v)
{
    // Null, a missing field and a boolean come out as an empty string, because toString() yields
    // text only for a JSON string.
    if (v.isDouble())
        return Tela::TextoReal(v.toDouble());
    return v.toString();
}

// The instant a window starts at: the resource's integration pointer (the last log row of the
// resource); before any, the start of the server's day.
QDateTime inicioJanela(Tela &t)
{
    // The pointer is kept as text with the day first. Empty or unreadable text gives an invalid
    // date-time, which is how a first run reaches the fallback of 00:00 on the server's current
    // day.
    const QString ponteiro = t.Q_ParametrosIntegracao->FieldByName(QStringLiteral("dataInicial"))->AsString().trimmed();
    const QDateTime d = QDateTime::fromString(ponteiro, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    return d.isValid() ? d : QDateTime(DataHoraServidor().date(), QTime(0, 0));
}

// Values are bound by parameter name, so their order in the list is free, but the names must match
// those in the statement. Nothing is committed here; the unit opened by the caller decides that.
void executa(const QString &sql, const QList<QPair<const char *, QVariant>> &valores)
{
    auto q = NovaConsulta(sql);
    for (const auto &v : valores)
        q->ParamByName(QString::fromLatin1(v.first))->SetValue(v.second);
    q->ExecSQL();
}

// The failure path of the route operations: the pending state, the red line, the silent abort.
[[noreturn]] void aborta(Tela &t, const Chamada &c, const Exception &e, const char *mensagem, const char *pendente)
{
    // A failure is never recorded under a success status: an answer that was read well but could
    // not be imported (or a step inside that failed) keeps that step's failure status, else 999.
    const bool sucesso = c.lida.status == 0 || (c.lida.status >= 200 && c.lida.status < 300);
    // An answer of 503 is recorded as 503. With an answer of 200 the value already in vStatusCode
    // decides: 500 left by an inner step stays 500, while the 200 set once an answer was accepted
    // becomes 999. A request that read no status has 0 and takes the same path as the 200.
    t.vStatusCode = !sucesso ? c.lida.status : (t.vStatusCode >= 300 ? t.vStatusCode : 999);
    t.vJsonEnvio = c.corpo;
    t.vIdentificador = QString::fromUtf8(pendente);
    t.exibirLog(QString::fromUtf8(mensagem) + TextoFalhaMonitoramento(c.lida, e) + QString::fromUtf8(kVerifique), clr::clRed);
    // Thrown last, after the state and the red line are in place. Callers count on this function
    // not returning: their catch blocks end with it and give no result of their own.
    throw EAbortMonitoramento();
}

// The orders of the route being imported (vIdRota), assigned to its load list
// (vSequencialRomaneio) under its header; false when an order was refused.
bool obterItensRota(Tela &t, double api, const QString &nome, const QString &placa, double idRetornoRoterizador)
{
    t.exibirLog(QStringLiteral("Localizando Ítens Rotas..."), clr::clBlack);
    RecursoOuAborta(t, api, nome);
    // Declared outside the try so that the catch can still report the body and whatever was read
    // of the answer.
    Chamada c;
    c.corpo = QStringLiteral("{}");
    try {
        c.endereco = endereco(t, {{":id_rota", t.vIdRota}});
        const RespostaMonitoramento r = EnviaMonitoramento(t, QStringLiteral("GET"), c.endereco, c.corpo.toUtf8(), c.lida);
        if (!aceito(r))
            throw Exception(r.texto);
        // Replaces a failure status left by an earlier step. aborta keeps any value of 300 or
        // more, so without this line an import error after a good answer could be recorded under
        // that older status instead of 999.
        t.vStatusCode = 200;
        const QJsonArray itens = dados(r.texto);
        const QString chave = Tela::getCamposJsonString(r.texto, QStringLiteral("id"));
        const double empresa = t.vCodigoEmpresa;
        bool todos = true;
        for (const QJsonValue &item : itens) {
            const QJsonObject pedido = item.toObject().value(QStringLiteral("pedido")).toObject();
            // Going through a variant accepts the number both as a JSON number and as text, so 123
            // and "123" give the same order. An element without a readable number gives 0, which
            // PedidoOutraEmpresa refuses unless the company has an order 0.
            const double numero = pedido.value(QStringLiteral("numero")).toVariant().toDouble();
            // A null loading order stores none.
            const QJsonValue ordem = pedido.value(QStringLiteral("ordemCarregamento"));
            const QVariant ordemCarregamento = ordem.isNull() || ordem.isUndefined() ? QVariant(QMetaType(QMetaType::Double)) : ordem.toVariant();
            // The checks stop at the first that refuses, so one red line is shown per order. An
            // order listed twice in a route is refused the second time, since the UPDATE below has
            // by then linked it to this load list.
            if (t.PedidoOutraEmpresa(placa, empresa, numero, t.vSequencialRomaneio) || t.PedidoEmRomaneio(placa, empresa, numero, t.vSequencialRomaneio)
                || t.PedidoCancelado(placa, empresa, numero, t.vSequencialRomaneio)) {
                // The loop goes on, so the other orders of the route are still taken. With orders
                // 10, 11 and 12 and only 11 refused, 10 and 12 are written and the result is
                // false, which makes obterRotas stop after this route.
                todos = false;
                t.GravaLogIntegracao(nome, 0, QStringLiteral("Atualização de Ítens Rotas Pendente"), r.texto, c.corpo, chave, r.status, api);
                continue;
            }
            // Written only once the three checks have passed. That is why importaRota can delete
            // the header of a route with no accepted order without first removing order rows under
            // it.
            executa(QStringLiteral("INSERT INTO NOVRA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO (ID_RETORNO_ROTEIRIZADOR_PEDIDO, ID_RETORNO_ROTEIRIZADOR,\n"
                                   "  CODIGO_EMPRESA, PLACA, ORDEM_CARREGAMENTO, SEQUENCIAL_PEDIDO)\n"
                                   "VALUES (:id, :retorno, :empresa, :placa, :ordem, :pedido)"),
                    {{"id", t.Sequence(QStringLiteral("NOVRA_VEN.SQ_RETORNO_ROTEIRIZADOR_PEDIDO"))},
                     {"retorno", idRetornoRoterizador},
                     {"empresa", empresa},
                     {"placa", placa},
                     {"ordem", ordemCarregamento},
                     {"pedido", numero}});
            // This link is what PedidoEmRomaneio looks for in later orders and what importaRota
            // counts to learn whether the load list stayed empty.
            executa(QStringLiteral("UPDATE NOVRA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = :romaneio, USUARIO_INCLUSAO_ROMANEIO = :usuario,\n"
                                   "       DATA_INCLUSAO_ROMANEIO = :agora\n"
                                   " WHERE SEQUENCIAL_PEDIDO = :pedido AND CODIGO_EMPRESA = :empresa"),
                    {{"romaneio", t.vSequencialRomaneio}, {"usuario", UsuarioBanco()}, {"agora", DataHoraServidor()}, {"pedido", numero}, {"empresa", empresa}});
            t.GravaLogIntegracao(nome, 0, QStringLiteral("Atualização de Ítens Rotas Concluído"), r.texto, c.corpo, chave, r.status, api);
        }
        return todos;
    } catch (const EAbortMonitoramento &) {
        throw;
    } catch (const Exception &x) {
        aborta(t, c, x, "Atenção! Falha na Atualização de Ítens Rotas - ", "Atualização de Ítens Rotas Pendente");
    }
}

// One route: its load list with its header, then its orders; in one unit committed at its end.
bool importaRota(Tela &t, double api, const QJsonObject &rota)
{
    t.exibirLog(QStringLiteral("Iniciando Roteirização"), clr::clBlack);
    // The freight type comes from the routing screen, which may be closed when the operation is
    // run by name. Blank text becomes "0" so that TO_NUMBER in the INSERT yields a number and not
    // NULL.
    QString frete = F_IntegracaoPedidosRoteirizacao ? F_IntegracaoPedidosRoteirizacao->FRETE_PADRAO().trimmed() : QString();
    if (frete.isEmpty())
        frete = QStringLiteral("0");
    UnidadeTrabalho unidade(banco(), QStringLiteral("rota_ravex"));
    // Kept on the screen object because obterItensRota reads it from there to link the orders.
    t.vSequencialRomaneio = t.Sequence(QStringLiteral("NOVRA_VEN.SQ_ROMANEIO"));
    const QString placa = textoJson(rota.value(QStringLiteral("veiculo")).toObject().value(QStringLiteral("Placa")));
    // The distance is a JSON number, whatever the workstation writes numbers with.
    const QJsonValue metros = rota.value(QStringLiteral("distanciaAjustadaemMetros"));
    // Checked before anything is written. The exception reaches the catch of obterRotas, where the
    // accepted answer's 200 turns into the failure status 999.
    if (!metros.isDouble())
        throw Exception(QStringLiteral("Distância da rota ilegível: ") + textoJson(metros));
    // This lookup has to come before the INSERTs. For an unknown plate it commits whatever is open
    // on Database1 and throws, and at this point the unit holds no row of the route yet; further
    // down it would commit a half-written route.
    const int veiculo = t.BuscaVeiculoPorPlaca(placa, t.vCodigoEmpresa, t.vSequencialRomaneio);
    t.vIdRota = textoJson(rota.value(QStringLiteral("id")));
    const double idRetorno = t.Sequence(QStringLiteral("NOVRA_VEN.SQ_RETORNO_ROTEIRIZADOR"));
    const QDateTime agora = DataHoraServidor();
    executa(QStringLiteral("INSERT INTO NOVRA_VEN.RETORNO_ROTEIRIZADOR (ID_RETORNO_ROTEIRIZADOR, CODIGO_EMPRESA, DATA_IMPORTACAO, NOME_ARQUIVO, SITUACAO)\n"
                           "VALUES (:id, :empresa, :agora, 'Retorno Integração RAVEX', 'F')"),
            {{"id", idRetorno}, {"empresa", t.vCodigoEmpresa}, {"agora", agora}});
    // The header is inserted first because the load list carries its id. Ravex gives metres and
    // KM_FINAL takes kilometres with KM_INICIAL at 0, so 12500 is stored as 12.5. The parameter
    // agora serves both DATA and DATA_SAIDA, which therefore start out equal.
    executa(QStringLiteral(
                "INSERT INTO NOVRA_VEN.ROMANEIO (ID_INTEGRACAO_RAVEX, ID_RETORNO_ROTEIRIZADOR, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, EXPORTACAO,\n"
                "  TIPO_TRANSPORTE, EXPEDIDO, LIBERADO, VALOR_FRETE, LOCAL_EXPEDICAO, POSSUI_ROMANEIO_TRANSBORDO, CODIGO_MODALIDADE_FRETE, FRETE,\n"
                "  DATA, DATA_SAIDA, KM_FINAL, KM_INICIAL, VALE, SOBRA, EM_EXPEDICAO, IMPRESSO_FATURAMENTO, IMPRESSO_ESTOQUE, NAO_POSSUI_BO,\n"
                "  NAO_POSSUI_CHEQUE, PAGAR_DESCARGA, PAGAR_ENTREGA, DESPESA_ADICIONAL_FRETE, EXPEDICAO_PALM, USUARIO_VISTO, CODIGO_VEICULO,\n"
                "  VALOR_PEDAGIO)\n"
                "VALUES (:rota, :retorno, :romaneio, :empresa, 0, 'PR', 0, 1, 0, 'L', 0, TO_NUMBER(:frete), 'E', :agora, :agora, :km, 0, 0, 0, 0,\n"
                "  0, 0, 0, 0, 0, 0, 0, 0, :usuario, :veiculo, 0)"),
            {{"rota", t.vIdRota},
             {"retorno", idRetorno},
             {"romaneio", t.vSequencialRomaneio},
             {"empresa", t.vCodigoEmpresa},
             {"frete", frete},
             {"agora", agora},
             {"km", metros.toDouble() / 1000},
             {"usuario", UsuarioBanco()},
             {"veiculo", veiculo}});
    // Still inside the unit: an exception from the orders leaves this function before confirma, so
    // the header and the load list are not confirmed either.
    const bool todos = obterItensRota(t, api, QStringLiteral("obterItensRota"), placa, idRetorno);
    // A route none of whose orders was taken leaves no empty load list nor its header behind; the
    // log rows of its refusals stay.
    if (!todos) {
        // The count decides, not the result alone: false is also returned when some orders were
        // accepted, and then the load list must stay.
        auto q = NovaConsulta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :romaneio"));
        q->ParamByName(QStringLiteral("romaneio"))->SetValue(t.vSequencialRomaneio);
        q->Open();
        if (q->Fields(0)->AsInteger() == 0) {
            // Deleted in the reverse of the order of insertion, as the load list refers to the
            // header.
            executa(QStringLiteral("DELETE FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :romaneio"), {{"romaneio", t.vSequencialRomaneio}});
            executa(QStringLiteral("DELETE FROM NOVRA_VEN.RETORNO_ROTEIRIZADOR WHERE ID_RETORNO_ROTEIRIZADOR = :id"), {{"id", idRetorno}});
        }
    }
    // Reached with refused orders too. The accepted ones and the log rows are committed here,
    // before the caller learns from the result that it has to stop.
    unidade.confirma();
    return todos;
}

bool obterRotas(Tela &t, double api, const QString &nome)
{
    t.exibirLog(QStringLiteral("Localizando Rotas"), clr::clBlack);
    RecursoOuAborta(t, api, nome);
    Chamada c;
    c.corpo = QStringLiteral("{}");
    try {
        // The window is one day long from the pointer: a pointer at 08:15 asks for routes up to
        // 08:15 of the next day. The start is read once so that both ends rest on the same
        // instant.
        const QDateTime inicio = inicioJanela(t);
        // Only names and values are appended, so the address configured for the resource must
        // already end where its query parameters begin.
        c.endereco = endereco(t, {}) + QStringLiteral("pDataInicial=") + dataZ(inicio) + QStringLiteral("&pDataFinal=") + dataZ(inicio.addDays(1));
        const RespostaMonitoramento r = EnviaMonitoramento(t, QStringLiteral("GET"), c.endereco, c.corpo.toUtf8(), c.lida);
        if (!aceito(r))
            throw Exception(r.texto);
        // Set before the routes are read, so that a route that cannot be imported is recorded as
        // 999 unless an inner step left its own failure status.
        t.vStatusCode = 200;
        const QJsonArray rotas = dados(r.texto);
        if (rotas.isEmpty())
            t.exibirLog(QStringLiteral("Nenhuma Roteirização Disponível..."), Tela::corDestaque());
        else
            t.exibirLog(QStringLiteral("Rotas Localizadas"), clr::clBlack);
        // An element that is not an object is read as an empty one and fails in importaRota on its
        // unreadable distance. The routes before it have been committed one by one and stay.
        for (const QJsonValue &rota : rotas) {
            // A route with a refused order is kept as far as it went, and the import stops there.
            if (!importaRota(t, api, rota.toObject()))
                return false;
            t.exibirLog(QStringLiteral("Roteirização id: ") + t.vIdRota + QStringLiteral(" concluída..."), Tela::corSucesso);
        }
        UnidadeTrabalho fim(banco(), QStringLiteral("rotas_ravex"));
        // Written when the whole list has been taken, or when it was empty. A run that stopped at
        // a refused order or failed does not get here, so this closing row stands for a completed
        // window.
        t.GravaLogIntegracao(nome, 0, QStringLiteral("Rotas finalizada e Concluído"), r.texto, c.corpo, Tela::getCamposJsonString(r.texto, QStringLiteral("id")),
                             r.status, api);
        fim.confirma();
        return true;
    } catch (const Exception &x) {
        aborta(t, c, x, "Atenção! Falha na Atualização de Rotas - ", "Atualização de Rotas Pendente");
    }
}

// The cancellations: the route the routing screen names, by vidRetornoRoteirizador.
bool cancela(Tela &t, double api, const QString &nome, const char *progresso, bool ultima)
{
    t.exibirLog(QString::fromUtf8(progresso), clr::clBlack);
    RecursoOuAborta(t, api, nome);
    Chamada c;
    c.corpo = QStringLiteral("{}");
    try {
        // Both cancellations put the same route id in the address; what tells them apart is the
        // resource loaded under nome.
        c.endereco = endereco(t, {{":roteiro_integracao_ravex", Tela::TextoReal(t.vidRetornoRoteirizador)}});
        const RespostaMonitoramento r = EnviaMonitoramento(t, QStringLiteral("PUT"), c.endereco, c.corpo.toUtf8(), c.lida);
        if (!aceito(r))
            throw Exception(r.texto);
        t.vStatusCode = 200;
        // cancelarRota comes through here with ultima false and runs the orders' cancellation only
        // after Ravex accepted the route's. The success line is left to that inner call, so it
        // appears once, when both are through. A false result leaves without a log row for the
        // route.
        if (!ultima && !t.Operacao(QStringLiteral("cancelarPedido"), api, QStringLiteral("cancelarPedido")))
            return false;
        if (ultima)
            t.exibirLog(QStringLiteral("Roteirização Cancelada com sucesso..."), Tela::corSucesso);
        const double veiculo = F_IntegracaoPedidosRoteirizacao ? F_IntegracaoPedidosRoteirizacao->CODIGO() : 0;
        // The log row of cancelarPedido is written before that of cancelarRota, since the inner
        // operation has ended by now. r and c are local, so the row still carries this request and
        // its own answer. The key is the screen's vehicle code, or 0 with the screen closed.
        t.GravaLogIntegracao(nome, 0, Tela::getCamposJsonString(r.texto, QStringLiteral("data")), r.texto, c.corpo, Tela::TextoReal(veiculo), r.status,
                             api);
        return true;
    } catch (const EAbortMonitoramento &) {
        // A failed cancelarPedido has already set its status and shown its red line in aborta.
        // Passing the abort on unchanged keeps the outer cancellation from reporting it again
        // under its own text.
        throw;
    } catch (const Exception &x) {
        aborta(t, c, x, "Atenção! Falha no Cancelamento da Roteirização - ", "Cancelamento da Roteirização Pendente");
    }
}

bool cancelarRota(Tela &t, double api, const QString &nome) { return cancela(t, api, nome, "Cancelando Rota...", false); }
bool cancelarPedido(Tela &t, double api, const QString &nome) { return cancela(t, api, nome, "Cancelando Pedidos...", true); }

// Runs during static initialisation and makes the operations reachable through Operacao by these
// names. obterItensRota is not among them because it needs the plate and the header id, which the
// common signature does not carry.
const bool registrados = [] {
    auto &r = OperacoesMonitoramentoRegistradas();
    r.insert(QStringLiteral("obterRotas"), obterRotas);
    r.insert(QStringLiteral("cancelarRota"), cancelarRota);
    r.insert(QStringLiteral("cancelarPedido"), cancelarPedido);
    return true;
}();

// One order-check selection for (order, company): true when it has a row.
bool temPedido(const char *sql, double empresa, double pedido)
{
    // The statement must contain both :pedido and :empresa. The two numbers have the same type and
    // the company comes first, so swapped arguments would compile and simply find the wrong order
    // or none.
    auto q = NovaConsulta(QString::fromLatin1(sql));
    q->ParamByName(QStringLiteral("pedido"))->SetAsFloat(pedido);
    q->ParamByName(QStringLiteral("empresa"))->SetAsFloat(empresa);
    q->Open();
    return !q->IsEmpty();
}

}  // namespace

// --- the chains -----------------------------------------------------------------------------------

QString TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorRetorno(double AIdAPI, const QString &AIntegracao)
{
    // The integration text is tested before the screen, so the red line about a closed screen
    // appears only for this integration. Parameters are validated before authentication, and each
    // test ends the chain when it fails.
    if (AIntegracao != QLatin1String("X") || semTela(*this))
        return QString();
    if (!ValidaParametrizacao(AIdAPI, AIntegracao) || !Autenticacao(AIdAPI, QStringLiteral("Authenticate")))
        return QString();
    Operacao(QStringLiteral("obterRotas"), AIdAPI, QStringLiteral("obterRotas"));
    return QString();
}

QString TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorCancelaRotas(double AIdAPI, const QString &AIntegracao)
{
    if (AIntegracao != QLatin1String("X") || semTela(*this))
        return QString();
    if (!ValidaParametrizacao(AIdAPI, AIntegracao) || !Autenticacao(AIdAPI, QStringLiteral("Authenticate")))
        return QString();
    // One call covers both steps, as cancelarRota goes on to cancel the orders itself.
    Operacao(QStringLiteral("cancelarRota"), AIdAPI, QStringLiteral("cancelarRota"));
    return QString();
}

// Sends nothing and returns an empty string; the orders' cancellation runs as part of
// cancelarRota.
QString TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorCancelaPedidos(double, const QString &) { return QString(); }

// --- the checks -----------------------------------------------------------------------------------

int TF_IntegracaoMonitoramentoViagens::BuscaVeiculoPorPlaca(const QString &APlaca, double ACodigoEmpresa, double ASequencialRomaneio)
{
    // Hyphens are compared as spaces, so "ABC-1234" finds "ABC 1234". Only active vehicles count,
    // and when several share a plate the lowest code wins, which keeps the choice the same from
    // run to run.
    auto q = NovaConsulta(QStringLiteral(
        "SELECT E.CODIGO_EQUIPAMENTO FROM NOVRA_FRO.EQUIPAMENTO E\n"
        "  LEFT JOIN NOVRA_FRO.MODELO M ON M.CODIGO_MODELO = E.CODIGO_MODELO\n"
        " WHERE REPLACE(TRIM(E.NUMERO_PLACA), '-', ' ') = REPLACE(TRIM(:placa), '-', ' ') AND E.ATIVO_INATIVO = 'A'\n"
        " ORDER BY E.CODIGO_EQUIPAMENTO"));
    q->ParamByName(QStringLiteral("placa"))->SetAsString(APlaca);
    q->Open();
    if (!q->IsEmpty())
        return q->Fields(0)->AsInteger();
    // On the shared database, committed with whatever is open there, so it stays though the import
    // is aborted.
    auto i = NovaConsulta(QStringLiteral(
        "INSERT INTO novra_ven.retorno_roteirizador_inconsis (id_inconsistencia, sequencial_romaneio, descricao_inconsistencia,\n"
        "  codigo_empresa, data_importacao, sequencial_pedido, placa)\n"
        "VALUES (:id, :romaneio, 'Veículo não cadastrado.', :empresa, :agora, 0, :placa)"));
    i->ParamByName(QStringLiteral("id"))->SetAsFloat(Sequence(QStringLiteral("novra_ven.sq_retorno_roteirizador_incon")));
    i->ParamByName(QStringLiteral("romaneio"))->SetAsFloat(ASequencialRomaneio);
    i->ParamByName(QStringLiteral("empresa"))->SetAsFloat(ACodigoEmpresa);
    i->ParamByName(QStringLiteral("agora"))->SetAsDateTime(DataHoraServidor());
    i->ParamByName(QStringLiteral("placa"))->SetAsString(APlaca);
    i->ExecSQL();
    if (DataModule_Library->Database1->InTransaction())
        DataModule_Library->Database1->Commit();
    exibirLog(QStringLiteral("Atenção! Veículo não cadastrado, verifique no console de integração"), clr::clRed);
    // The method returns only a code read from the table, so importaRota can store the result
    // without testing it for zero.
    throw EAbortMonitoramento();
}

// True means refused, as in the two checks below. An order number that does not exist at all gets
// the same answer as one of another company, because the selection asks for both values together.
// The plate and the load list play no part.
bool TF_IntegracaoMonitoramentoViagens::PedidoOutraEmpresa(const QString &, double ACodigoEmpresa, double ASequencialPedido, double)
{
    if (temPedido("SELECT 1 FROM NOVRA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = :pedido AND P.CODIGO_EMPRESA = :empresa", ACodigoEmpresa,
                  ASequencialPedido))
        return false;
    exibirLog(QStringLiteral("Pedido não é da empresa corrente"), clr::clRed);
    return true;
}

// The join asks for an existing load list: an order whose SEQUENCIAL_ROMANEIO is empty or points
// to no ROMANEIO row counts as free.
bool TF_IntegracaoMonitoramentoViagens::PedidoEmRomaneio(const QString &, double ACodigoEmpresa, double ASequencialPedido, double)
{
    if (!temPedido("SELECT 1 FROM NOVRA_VEN.PEDIDO P JOIN NOVRA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
                   " WHERE P.SEQUENCIAL_PEDIDO = :pedido AND P.CODIGO_EMPRESA = :empresa",
                   ACodigoEmpresa, ASequencialPedido))
        return false;
    exibirLog(QStringLiteral("Pedido já está vinculado a um romaneio"), clr::clRed);
    return true;
}

// Two values of SITUACAO count as cancelled; an order with none is let through, since NULL matches
// neither.
bool TF_IntegracaoMonitoramentoViagens::PedidoCancelado(const QString &, double ACodigoEmpresa, double ASequencialPedido, double)
{
    if (!temPedido("SELECT 1 FROM NOVRA_VEN.PEDIDO P\n"
                   " WHERE P.SEQUENCIAL_PEDIDO = :pedido AND P.CODIGO_EMPRESA = :empresa AND P.SITUACAO IN ('C', 'R')",
                   ACodigoEmpresa, ASequencialPedido))
        return false;
    exibirLog(QStringLiteral("Pedido cancelado"), clr::clRed);
    return true;
}
