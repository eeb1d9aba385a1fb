// The Pathfind operations of the trip-monitoring workspace: the loading of the route's points
// confirmed, the trip's release asked for and its result queried, each moving the load list's
// monitoring state. Each registers itself under its name in the workspace's operation registry.
#include "transport/monitoring/U_Pathfind.h"

#include "transport/monitoring/U_IntegracaoMonitoramentoViagens.h"

#include "module/U_NOVRA.h"
#include "vcl/Controls.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using Tela = TF_IntegracaoMonitoramentoViagens;

void reabre(Tela &t, TQuery *q)
{
    // Reopening is what brings in the current load list: the workspace may have moved to another
    // one since the query was last opened, and its old rows would otherwise be sent.
    q->Close();
    q->ParamByName(QStringLiteral("codigo_empresa"))->SetAsInteger(t.vCodigoEmpresa);
    q->ParamByName(QStringLiteral("sequencial_romaneio"))->SetAsFloat(t.vSequencialRomaneio);
    q->Open();
}

}  // namespace

// The confirmation body: one object in brackets, the route of the first point and every point once.
QString CorpoConfirmacaoCarregamento(Tela &t)
{
    reabre(t, t.Q_ValidaRotaMonitoramentoPOI);
    TQuery *q = t.Q_ValidaRotaMonitoramentoPOI;
    QString rota;
    QJsonArray pois;
    for (q->First(); !q->Eof(); q->Next()) {
        // The array is still empty on the first row alone, so the route id is taken there. Two
        // rows of route 7 with points A and B give [{"idRoute":"7","pois":["A","B"]}]; no rows
        // give an empty route and an empty list.
        if (pois.isEmpty())
            rota = q->FieldByName(QStringLiteral("rota_monitoramento_id"))->AsString();
        pois.append(q->FieldByName(QStringLiteral("rota_monitoramento_poi"))->AsString());
    }
    const QJsonObject objeto{{QStringLiteral("idRoute"), rota}, {QStringLiteral("pois"), pois}};
    return QStringLiteral("[") + QString::fromUtf8(QJsonDocument(objeto).toJson(QJsonDocument::Compact)) + QStringLiteral("]");
}

namespace {

bool ConfirmarCarregamento(Tela &t, double api, const QString &nome)
{
    t.exibirLog(QStringLiteral("Enviando Carregamento dos Pedidos"), clr::clBlack);
    // This stands before the try, so what it throws leaves the operation directly and the catch
    // below does not record a pending confirmation for it.
    RecursoOuAborta(t, api, nome);
    // Both live outside the try because the catch reports them: the body as far as it was built,
    // and the answer as far as it was read.
    QString corpo;
    RespostaMonitoramento lida;
    try {
        corpo = CorpoConfirmacaoCarregamento(t);
        const QString endereco = t.Q_ParametrosIntegracao->FieldByName(QStringLiteral("recurso"))->AsString();
        const RespostaMonitoramento r = EnviaMonitoramento(t, QStringLiteral("POST"), endereco, corpo.toUtf8(), lida);
        // Throwing the answer's text sends an unexpected status down the same path as a failed
        // connection. The monitoring state is written after this check, so a refusal leaves it
        // unchanged.
        if (r.status != 200)
            throw Exception(r.texto);
        t.vStatusCode = 200;
        t.GravaStatusMonitoramento(1);
        t.GravaLogIntegracao(nome, 0, QStringLiteral("Confirmação de Careregamento Concluído"), r.texto, corpo, Tela::TextoReal(t.vSequencialRomaneio), r.status, api);
        t.exibirLog(QStringLiteral("Carregamento de Pedidos confirmado"), Tela::corSucesso);
        return true;
    } catch (const Exception &e) {
        // The failure details stay in the workspace's fields and the red line is shown here; the
        // abort that follows replaces the original exception, so its text has to be used before
        // that.
        t.vStatusCode = lida.status;
        t.vJsonEnvio = corpo;
        t.vIdentificador = QStringLiteral("Confirmação de Careregamento Pendente");
        t.exibirLog(QStringLiteral("Atenção! Falha na Confirmação do Carregamento de Pedidos - ") + TextoFalhaMonitoramento(lida, e)
                        + QStringLiteral(", verique no console de integração"),
                    clr::clRed);
        throw EAbortMonitoramento();
    }
}

// The two release steps share their failure path: the address as the request text.
[[noreturn]] void falhaLiberacao(Tela &t, const RespostaMonitoramento &lida, const Exception &e, const QString &endereco, const char *identificador)
{
    // Being noreturn, this lets the catch blocks of both callers end without a return value. If
    // building the address itself failed, the text after "Apenas url: " is empty.
    t.vStatusCode = lida.status;
    t.vJsonEnvio = QStringLiteral("Apenas url: ") + endereco;
    t.vIdentificador = QString::fromUtf8(identificador);
    t.exibirLog(QStringLiteral("Atenção! Falha na Liberação da Viagem - ") + TextoFalhaMonitoramento(lida, e), clr::clRed);
    throw EAbortMonitoramento();
}

// Asks for the release without waiting for it: 202 means the request was accepted, so state 2 is
// set here and state 3 comes from ConsultarLiberacaoViagem once the provider reports the end.
bool LiberarViagem(Tela &t, double api, const QString &nome)
{
    t.exibirLog(QStringLiteral("Enviando Liberação de Viagem"), clr::clBlack);
    RecursoOuAborta(t, api, nome);
    QString endereco;
    RespostaMonitoramento lida;
    try {
        endereco = t.EnderecoDaRota();
        const RespostaMonitoramento r = EnviaMonitoramento(t, QStringLiteral("POST"), endereco, QByteArrayLiteral("{}"), lida);
        if (r.status != 202)
            throw Exception(r.texto);
        t.vStatusCode = 202;
        t.GravaStatusMonitoramento(2);
        t.exibirLog(QStringLiteral("Liberação de Viagem enviada, utilize o botão Resolve para verificar se a Viagem foi Liberada pelo sistema de "
                                   "monitoramento"),
                    Tela::corDestaque());
        t.GravaLogIntegracao(nome, 0, QStringLiteral("Liberação de Viagem Concluído"), r.texto, endereco, Tela::TextoReal(t.vSequencialRomaneio), r.status, api);
        return true;
    } catch (const Exception &e) {
        falhaLiberacao(t, lida, e, endereco, "Liberação de Viagem Pendente");
    }
}

bool ConsultarLiberacaoViagem(Tela &t, double api, const QString &nome)
{
    t.exibirLog(QStringLiteral("Consultando Liberação de Viagem"), clr::clBlack);
    RecursoOuAborta(t, api, nome);
    QString endereco;
    RespostaMonitoramento lida;
    try {
        endereco = t.EnderecoDaRota();
        const RespostaMonitoramento r = EnviaMonitoramento(t, QStringLiteral("GET"), endereco, QByteArrayLiteral("{}"), lida);
        const QJsonDocument d = QJsonDocument::fromJson(r.texto.toUtf8());
        // The answer is judged by its body, not by its HTTP status: it must be a JSON object with
        // a text field "status". Anything else, such as an error page or a list, goes to the
        // failure path with its full text.
        if (!d.isObject() || !d.object().value(QStringLiteral("status")).isString())
            throw Exception(r.texto);
        // Still running is a normal result: it returns true, leaves the monitoring state as it was
        // and writes no log row, so the query can be repeated until "DONE" arrives.
        if (d.object().value(QStringLiteral("status")).toString() != QLatin1String("DONE")) {
            t.exibirLog(QStringLiteral("Processo de Liberação Viagem pendente no Pathfind"), Tela::corDestaque());
            return true;
        }
        t.vStatusCode = r.status;
        t.GravaStatusMonitoramento(3);
        t.exibirLog(QStringLiteral("Processo de Liberação de Viagem Concluído"), Tela::corSucesso);
        t.GravaLogIntegracao(nome, 0, QStringLiteral("Processo de Liberação de Viagem Concluído"), r.texto, endereco, Tela::TextoReal(t.vSequencialRomaneio), r.status, api);
        return true;
    } catch (const Exception &e) {
        falhaLiberacao(t, lida, e, endereco, "Processo de Liberação de Viagem Pendente");
    }
}

// The initialiser runs as the program starts and fills the registry as a side effect; the constant
// itself carries no information. The keys are the names by which the operations are called, so
// renaming one means changing its callers too.
const bool registrados = [] {
    auto &r = OperacoesMonitoramentoRegistradas();
    r.insert(QStringLiteral("ConfirmarCarregamento"), ConfirmarCarregamento);
    r.insert(QStringLiteral("LiberarViagem"), LiberarViagem);
    r.insert(QStringLiteral("ConsultarLiberacaoViagem"), ConsultarLiberacaoViagem);
    return true;
}();

}  // namespace
