// The Ravex chains of the host's routing screen: "Envia Pedidos" sends what the focused order still
// lacks on Ravex (its client's type as a reference group, the client as a reference point, each
// product, the order and its items) and records the order as integrated; "Envia Carga" sends the
// focused vehicle's type, looks its carrier up and sends the vehicle. Each id Ravex returns is
// stored on its record and committed at once, so that every record is sent once.
#include "transport/monitoring/U_RavexRoteirizacao.h"

#include "transport/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "transport/monitoring/U_IntegracaoPedidosRoteirizacao.h"
#include "transport/monitoring/U_MonitoramentoJson.h"
#include "transport/monitoring/U_RavexComum.h"

#include "framework/UnidadeTrabalho.h"
#include "module/DataModule_Library.h"
#include "module/U_NOVRA.h"
#include "vcl/Controls.h"

#include <QRegularExpression>
#include <QUrl>

#include <functional>
#include <initializer_list>
#include <utility>

// Sends the routing screen's focused order or vehicle to Ravex in small requests that depend on
// one another's ids. Every request is an Envio run by envia, which builds the body, sends it,
// stores the returned id and writes the log row. sequenciaPedido and sequenciaCarga decide which
// requests are needed by looking for missing ids in the selections. As an open selection keeps the
// rows it read, the sequences read it again before a request that needs an id stored a moment ago.
// The pointer to the screen is null while that screen is closed.
TF_IntegracaoPedidosRoteirizacao *F_IntegracaoPedidosRoteirizacao = nullptr;

// True means stop. Callers test it after the integration text in the same condition, so that the
// red line is not shown for a chain meant for another integration.
bool ravex::semTela(TF_IntegracaoMonitoramentoViagens &t)
{
    if (F_IntegracaoPedidosRoteirizacao)
        return false;
    t.exibirLog(QStringLiteral("Atenção! A tela Integração Roteirização não está aberta; nada foi enviado ao Ravex"), clr::clRed);
    return true;
}

namespace {

using Tela = TF_IntegracaoMonitoramentoViagens;
using Json = JsonOrdenado;
using namespace ravex;

// --- the selections -------------------------------------------------------------------------------

// The order's client: its shipment client when it has one.
const char *const kCliente = "NVL(P.CODIGO_CLIENTE_REMESSA, P.CODIGO_CLIENTE)";

// The lower-case column aliases are the contract with the rest of the file: bodies, keys and
// sequences read the rows by these names as plain text, so a renamed alias shows up only at run
// time. The list is built on the first call and shared afterwards.
const std::vector<SelecaoMonitoramento> &selecoes()
{
    // In Q_Pedido a delivery place replaces the client's street, district and postal code
    // together; a blank field of the place is not filled from the client. In Q_Peso a unit item of
    // 10 at an average stock weight of 2.5 weighs 25, and once shipped with 26.3 weighed, other
    // than in bulk, it weighs 26.3. Weights are rounded per product code, before CorpoPedido adds
    // them up.
    static const std::vector<SelecaoMonitoramento> s = {
        // The order with its client (the shipment client when it has one) and, where the order
        // names one, its delivery place's address.
        {"Q_Pedido", QStringLiteral(
             "SELECT P.SEQUENCIAL_PEDIDO sequencial_pedido, P.DATA_ENTREGA data_entrega, P.DATA_EMISSAO data_emissao, P.VALOR valor,\n"
             "       P.OBSERVACAO observacao, C.CODIGO_CLIENTE codigo_cliente, C.CGC cgc, C.INSCRICAO_ESTADUAL inscricao_estadual,\n"
             "       C.RAZAO_SOCIAL razao_social, SUBSTR(NOVRA.SO_NUMERO(EC.TELEFONE), 1, 20) telefone, C.E_MAIL e_mail, C.CONTATO contato,\n"
             "       CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL\n"
             "            THEN NVL(C.ENDERECO, '') || CASE WHEN LENGTH(TRIM(C.NUMERO)) > 0 THEN ', ' || C.NUMERO ELSE '' END\n"
             "            ELSE NVL(L.ENDERECO, '') || CASE WHEN LENGTH(TRIM(L.NUMERO)) > 0 THEN ', ' || L.NUMERO ELSE '' END END endereco,\n"
             "       CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL\n"
             "            THEN CASE WHEN LENGTH(TRIM(C.BAIRRO)) > 0 THEN C.BAIRRO ELSE ' ' END\n"
             "            ELSE CASE WHEN LENGTH(TRIM(L.BAIRRO)) > 0 THEN L.BAIRRO ELSE ' ' END END bairro,\n"
             "       SUBSTR(NOVRA.SO_NUMERO(CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.CEP ELSE L.CEP END), 1, 10) cep,\n"
             "       TC.ID_INTEGRACAO_RAVEX gruporeferenciaid, C.ID_INTEGRACAO_RAVEX pontoreferenciaid,\n"
             "       P.ID_INTEGRACAO_RAVEX ped_integracao_ravex\n"
             "  FROM NOVRA_VEN.PEDIDO P\n"
             "  LEFT JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = ") + QLatin1String(kCliente) + QStringLiteral("\n"
             "  LEFT JOIN NOVRA_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = C.ID_ENTIDADE\n"
             "  LEFT JOIN NOVRA_FIN.LOCAL_ENTREGA L ON L.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA\n"
             "  LEFT JOIN NOVRA_FIN.TIPO_CLIENTE TC ON TC.SEQUENCIAL_TIPO_CLIENTE = C.SEQUENCIAL_TIPO_CLIENTE\n"
             " WHERE P.CODIGO_EMPRESA = :codigo_empresa AND P.SEQUENCIAL_PEDIDO = :sequencial_pedido")},
        {"Q_ValidaClienteRavex", QStringLiteral(
             "SELECT C.CODIGO_CLIENTE codigo_cliente, C.SEQUENCIAL_TIPO_CLIENTE sequencial_tipo_cliente,\n"
             "       C.ID_INTEGRACAO_RAVEX cliente_integracao_ravex, TC.ID_INTEGRACAO_RAVEX tipo_cliente_integracao_ravex\n"
             "  FROM NOVRA_FIN.CLIENTE C\n"
             "  LEFT JOIN NOVRA_FIN.TIPO_CLIENTE TC ON TC.SEQUENCIAL_TIPO_CLIENTE = C.SEQUENCIAL_TIPO_CLIENTE\n"
             " WHERE C.CODIGO_CLIENTE = :codigo_cliente")},
        // The order's weight per product code: a shipped item weighs what was weighed (other than
        // in bulk), a unit item its quantity at the average stock weight (else the product's net
        // weight), any other its quantity.
        {"Q_Peso", QStringLiteral(
             "SELECT PR.CODIGO_PRODUTO codigo_produto,\n"
             "       ROUND(SUM(CASE WHEN NVL(I.EXPEDIDO, 0) = 1 AND UPPER(NVL(I.MODO_EMBARQUE, ' ')) <> 'B'\n"
             "                      THEN CASE WHEN NVL(I.QUANTIDADE_PESO, 0) = 0 THEN NVL(I.QUANTIDADE, 0) ELSE I.QUANTIDADE_PESO END\n"
             "                      WHEN UPPER(NVL(I.TIPO_UNIDADE_MEDIDA, ' ')) = 'U'\n"
             "                      THEN NVL(I.QUANTIDADE, 0) * CASE WHEN NVL(I.PESO_MEDIO_ESTOQUE, 0) > 0 THEN I.PESO_MEDIO_ESTOQUE\n"
             "                                                       ELSE NVL(PR.PESO_LIQUIDO, 0) END\n"
             "                      ELSE NVL(I.QUANTIDADE, 0) END), 2) peso_bruto,\n"
             "       SUM(CASE WHEN NVL(I.EXPEDIDO, 0) = 1 AND UPPER(NVL(I.MODO_EMBARQUE, ' ')) <> 'B' AND NVL(I.QUANTIDADE_EXPEDIDO, 0) <> 0\n"
             "                THEN I.QUANTIDADE_EXPEDIDO ELSE NVL(I.QUANTIDADE, 0) END) quantidade_caixa,\n"
             "       0 volume\n"
             "  FROM NOVRA_VEN.ITEM_PEDIDO I\n"
             "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
             "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
             " WHERE P.CODIGO_EMPRESA = :codigo_empresa AND I.SEQUENCIAL_PEDIDO = :sequencial_pedido\n"
             " GROUP BY PR.CODIGO_PRODUTO\n"
             " ORDER BY PR.CODIGO_PRODUTO")},
        {"Q_ItemPedido", QStringLiteral(
             "SELECT I.QUANTIDADE quantidade, I.VALOR_UNITARIO valor_unitario, I.SEQUENCIAL_ITEM_PEDIDO sequencial_item_pedido,\n"
             "       I.ID_INTEGRACAO_RAVEX item_integracao_ravex, P.ID_INTEGRACAO_RAVEX ped_integracao_ravex,\n"
             "       PR.ID_INTEGRACAO_RAVEX prod_integracao_ravex, PR.CODIGO_PRODUTO codigo_produto, PR.SEQUENCIAL_PRODUTO sequencial_produto,\n"
             "       PR.DESCRICAO descricao, PR.UNIDADE_MEDIDA_INDEA unidade_medida_indea, PR.PESO_BRUTO peso_bruto, PR.PESO_LIQUIDO peso_liquido,\n"
             "       COUNT(*) OVER () total_registro\n"
             "  FROM NOVRA_VEN.ITEM_PEDIDO I\n"
             "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
             "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
             " WHERE P.CODIGO_EMPRESA = :codigo_empresa AND I.SEQUENCIAL_PEDIDO = :sequencial_pedido\n"
             " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO")},
        {"Q_PedidoIntegracao", QStringLiteral(
             "SELECT ID_PEDIDO_INTEGRACAO id_pedido_integracao, SITUACAO_INTEGRACAO situacao_integracao\n"
             "  FROM NOVRA_VEN.PEDIDO_INTEGRACAO WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido\n"
             " ORDER BY ID_PEDIDO_INTEGRACAO")},
        // The vehicle's type with its owner; "peso" the type's capacity in kilograms, "cubagem" in
        // cubic metres, "tara" the heaviest tare among the vehicles of the type.
        {"Q_TipoVeiculo", QStringLiteral(
             "SELECT PR.CNPJ_CPF cnpj_cpf, PR.ID_INTEGRACAO_RAVEX transportadorid, TF.ID_INTEGRACAO_RAVEX tipoveiculoid,\n"
             "       TF.ID_INTEGRACAO_RAVEX id_integracao_ravex, V.NUMERO_PATRIMONIO frota, V.NUMERO_PLACA numero_placa,\n"
             "       TF.CAPACIDADE_KG peso, TF.CAPACIDADE_M3 cubagem,\n"
             "       (SELECT MAX(X.TARA_KG) FROM NOVRA_FRO.V_EQUIPAMENTO X WHERE X.CODIGO_TIPO = V.CODIGO_TIPO) tara,\n"
             "       TF.CODIGO_TIPO codigo_tipo, PR.DESCRICAO nome, PR.CODIGO_PROPRIETARIO codigo_proprietario\n"
             "  FROM NOVRA_FRO.V_EQUIPAMENTO V\n"
             "  LEFT JOIN NOVRA_FRO.PROPRIETARIO PR ON PR.CODIGO_PROPRIETARIO = V.CODIGO_PROPRIETARIO\n"
             "  LEFT JOIN NOVRA_FRO.TIPO_FROTA TF ON TF.CODIGO_TIPO = V.CODIGO_TIPO\n"
             " WHERE V.CODIGO_EQUIPAMENTO = :codigo_equipamento")},
        // The vehicle; its axles 2 for the wheel types 02 and 05, 3 for any other (also none).
        {"Q_Veiculo", QStringLiteral(
             "SELECT PR.ID_INTEGRACAO_RAVEX transportadorid, TF.ID_INTEGRACAO_RAVEX tipoveiculoid, V.NUMERO_PATRIMONIO frota,\n"
             "       V.NUMERO_PLACA placa, TF.CAPACIDADE_KG peso, TF.CAPACIDADE_M3 cubagem, V.TARA_KG tara,\n"
             "       CASE WHEN V.TIPO_RODADO IN ('02', '05') THEN 2 ELSE 3 END tipo_rodado,\n"
             "       PR.ID_INTEGRACAO_RAVEX id_integracao_ravex, PR.CODIGO_PROPRIETARIO codigo_proprietario, PR.CNPJ_CPF cnpj_cpf,\n"
             "       V.CODIGO_EQUIPAMENTO codigo_equipamento, V.ID_INTEGRACAO_RAVEX equipamentoid\n"
             "  FROM NOVRA_FRO.V_EQUIPAMENTO V\n"
             "  LEFT JOIN NOVRA_FRO.PROPRIETARIO PR ON PR.CODIGO_PROPRIETARIO = V.CODIGO_PROPRIETARIO\n"
             "  LEFT JOIN NOVRA_FRO.TIPO_FROTA TF ON TF.CODIGO_TIPO = V.CODIGO_TIPO\n"
             " WHERE V.CODIGO_EQUIPAMENTO = :codigo_equipamento")},
    };
    return s;
}

// The sequences keep the returned pointer while the selection is closed and opened again, and
// expect to see the new rows through it. The result may still be closed; abre and the "Atual"
// functions open it.
TQuery *sel(Tela &t, const char *nome) { return Selecao(t, selecoes(), nome); }

// Closes first so that the new parameter values take effect even when the selection was open.
// Reopening drops the former position, so a loop over the same selection has to find its row
// again.
TQuery *abre(Tela &t, const char *nome, std::initializer_list<std::pair<const char *, double>> chaves)
{
    TQuery *q = sel(t, nome);
    q->Close();
    for (const auto &c : chaves)
        q->ParamByName(QString::fromLatin1(c.first))->SetAsFloat(c.second);
    q->Open();
    return q;
}

QString textoDe(TQuery *q, const char *coluna) { return TextoCampo(q, coluna); }
// An empty selection gives 0, which lets callers take keys and totals without testing for a row
// first.
double numeroDe(TQuery *q, const char *coluna) { return q->IsEmpty() ? 0 : q->FieldByName(QString::fromLatin1(coluna))->AsFloat(); }

// The bodies and operations can be reached without the chains, so a closed screen gives code 0
// here instead of a null access.
double codigoVeiculo() { return F_IntegracaoPedidosRoteirizacao ? F_IntegracaoPedidosRoteirizacao->CODIGO() : 0; }

// Needed whenever a product, order or item id was stored, because the item rows carry all three.
// vSequencialPedido must already name the order.
TQuery *reabreItens(Tela &t)
{
    return abre(t, "Q_ItemPedido", {{"codigo_empresa", t.vCodigoEmpresa}, {"sequencial_pedido", t.vSequencialPedido}});
}
// Both vehicle selections take the same single key, the code of the vehicle focused on the screen
// at the moment of the call.
TQuery *reabreVeiculo(Tela &t, const char *nome) { return abre(t, nome, {{"codigo_equipamento", codigoVeiculo()}}); }

// The current row of the order (or of a vehicle selection), read when not yet.
TQuery *pedidoAtual(Tela &t)
{
    TQuery *q = sel(t, "Q_Pedido");
    // An open selection is used as it stands, even if an id was stored since. ReabrePedidoRavex
    // opens the very query held in q, so the pointer shows the rows it reads.
    if (!q->Active())
        ReabrePedidoRavex(t);
    return q;
}
TQuery *veiculoAtual(Tela &t, const char *nome)
{
    TQuery *q = sel(t, nome);
    // As with the order, an open selection is not refreshed. sequenciaCarga therefore opens both
    // vehicle selections itself before its operations read them, or they could still show the
    // vehicle of an earlier run.
    return q->Active() ? q : reabreVeiculo(t, nome);
}
// The item row of vSequencialItemPedido (or of the first item of vSequencialProduto).
TQuery *itemAtual(Tela &t, const char *coluna, double valor)
{
    TQuery *q = sel(t, "Q_ItemPedido");
    if (!q->Active())
        reabreItens(t);
    // The row is left alone when it already matches. The sequences call this from inside their
    // loops over the same query, and with a product on two items a needless Locate would jump back
    // to the first of them.
    if (q->IsEmpty() || numeroDe(q, coluna) != valor)
        q->Locate(QString::fromLatin1(coluna), valor);
    return q;
}
// vSequencialProduto must be set before; sequenciaPedido does so just before it runs
// enviarProdutos.
TQuery *itemDoProduto(Tela &t) { return itemAtual(t, "sequencial_produto", t.vSequencialProduto); }
// Here vSequencialItemPedido picks the row, which is unique to one item, so two items of the same
// product are kept apart.
TQuery *itemDoPedido(Tela &t) { return itemAtual(t, "sequencial_item_pedido", t.vSequencialItemPedido); }

// --- one operation --------------------------------------------------------------------------------

// How an operation ends on a failure: the silent abort, or false with its pending log row.
enum class Falha { Aborta, Falso };

// The description of one request, filled by position in the operations below, so the order of the
// fields matters: a new one in the middle shifts the rest. The functions are called by envia at
// the time they are needed, not when the description is built. The last two have defaults and are
// assigned afterwards where an operation wants them.
struct Envio {
    QString progresso;  // empty: none
    QString metodo;
    // Called after RecursoOuAborta, as the address is built from the parameters of the resource.
    std::function<QString(Tela &)> endereco;
    std::function<QString(Tela &)> corpo;
    // This and the other plain pointers are stored without a copy, so they must point to text that
    // outlives the request, such as the literals used here.
    const char *campo;  // the answer field stored
    const char *sql;    // the UPDATE of the id (":id") on its record (":chave")
    // Evaluated only after acceptance, so it must still name the record that was sent.
    std::function<double(Tela &)> chave;
    // Whether acceptance sets vStatusCode to 200; when false the earlier value stays.
    bool guardaStatus;
    QString identificador;  // the log row's text; empty: the id stored
    // Receives the id Ravex returned, for the operations that log under it; the others ignore it
    // and log under their own record's key.
    std::function<QString(Tela &, const QString &)> chaveLog;
    QString sucesso;  // the green line; empty: none
    Falha estilo;
    const char *mensagem;
    const char *fim;
    // Becomes vIdentificador on an abort, or goes to falha as the pending text when the operation
    // ends by returning false.
    QString pendente;
    // A refusal that is no failure: what the operation returns then (unset: a failure).
    std::function<bool(Tela &)> recusa = {};
    std::function<void(Tela &)> aceite = {};
};

// The resource's address as configured, with no placeholder replaced. The operations that need an
// id at its end append it through segmento.
QString base(Tela &t) { return t.Q_ParametrosIntegracao->FieldByName(QStringLiteral("recurso"))->AsString(); }
// Encoding keeps a value within one path segment: the slash in "0001/95" becomes %2F, where a bare
// one would split the address in two.
QString segmento(const QString &valor) { return QString::fromLatin1(QUrl::toPercentEncoding(valor)); }

// Returns true once the id is stored and logged. A failure ends in one of two ways, chosen by
// estilo: false, which the sequences test, or an abort that unwinds them. RecursoOuAborta stands
// outside the try, so its own abort does not pass through this operation's failure text.
bool envia(Tela &t, double api, const QString &nome, const Envio &e)
{
    if (!e.progresso.isEmpty())
        t.exibirLog(e.progresso, clr::clBlack);
    RecursoOuAborta(t, api, nome);
    Chamada c;
    try {
        // Body and address are built inside the try because both may read the database; an error
        // there is reported like a failed request, with 999 as the status since no answer was
        // read.
        c.corpo = e.corpo(t);
        c.endereco = e.endereco(t);
        const RespostaMonitoramento r = EnviaMonitoramento(t, e.metodo, c.endereco, c.corpo.toUtf8(), c.lida);
        if (!aceito(r)) {
            // Asked for any answer that aceito rejects, and its result ends the operation: no id
            // is stored and no log row is written here. Errors thrown while sending do not come
            // this way and take the failure path.
            if (e.recusa)
                return e.recusa(t);
            throw Exception(r.texto);
        }
        const QString id = Tela::getCamposJsonString(r.texto, QString::fromLatin1(e.campo));
        if (e.guardaStatus)
            t.vStatusCode = 200;
        if (e.aceite)
            e.aceite(t);
        // The id is committed before the green line and the log row. If either of those fails, the
        // operation reports a failure but the id stays, and the next run finds it and does not
        // create the record at Ravex a second time.
        grava(QString::fromLatin1(e.sql), id, e.chave(t));
        if (!e.sucesso.isEmpty())
            t.exibirLog(e.sucesso, Tela::corSucesso);
        // Operations with an empty identificador show the stored id as the text of their log row.
        t.GravaLogIntegracao(nome, 0, e.identificador.isEmpty() ? id : e.identificador, r.texto, c.corpo, e.chaveLog(t, id), r.status, api);
        return true;
    } catch (const Exception &x) {
        // The UTF-8 copy of pendente lives until this statement ends, which covers the whole call
        // of falha; the pointer must not be kept beyond it.
        if (e.estilo == Falha::Falso)
            return falha(t, api, nome, c, x, e.mensagem, e.fim, e.pendente.toUtf8().constData());
        // 999 stands for a request without any status, for example when building the body failed
        // before anything was sent.
        t.vStatusCode = c.lida.status ? c.lida.status : 999;
        t.vJsonEnvio = c.corpo;
        t.vIdentificador = e.pendente;
        t.exibirLog(QString::fromUtf8(e.mensagem) + TextoFalhaMonitoramento(c.lida, x) + QString::fromUtf8(e.fim), clr::clRed);
        throw EAbortMonitoramento();
    }
}

// For operations whose log key is simply the id Ravex returned.
QString novoId(Tela &, const QString &id) { return id; }

// A number's text with its first comma as a point.
QString comPonto(QString s)
{
    // "12,5" becomes "12.5", and text without a comma is returned as it came.
    const qsizetype virgula = s.indexOf(QLatin1Char(','));
    if (virgula >= 0)
        s[virgula] = QLatin1Char('.');
    return s;
}
// For the POST requests, which create a record and so have no id to add to the address.
QString naBase(Tela &t) { return base(t); }

// --- the order's operations -----------------------------------------------------------------------

bool enviarGrupoReferencia(Tela &t, double api, const QString &nome)
{
    // The log key is the type's id as it stood before the request.
    const QString antes = textoDe(sel(t, "Q_ValidaClienteRavex"), "tipo_cliente_integracao_ravex");
    // The key vSequencialTipoCliente is read from the database by ReabrePedidoRavex, while the
    // name in the body comes from the routing screen. Both must belong to the same order, or the
    // id would be stored on another type.
    return envia(t, api, nome,
                 {QStringLiteral("Enviando Tipo de Cliente..."), QStringLiteral("POST"), naBase, CorpoGrupoReferencia, "data",
                  "UPDATE NOVRA_FIN.TIPO_CLIENTE SET ID_INTEGRACAO_RAVEX = :id WHERE SEQUENCIAL_TIPO_CLIENTE = :chave",
                  [](Tela &t) { return t.vSequencialTipoCliente; }, true, QStringLiteral("Confirmação de Envio do Grupo de Referência Concluído"),
                  [antes](Tela &, const QString &) { return antes; }, QStringLiteral("Tipo de Cliente enviado com sucesso..."), Falha::Aborta,
                  "Atenção! Falha no Envio do Grupo de Referência - ", kVerifique, QStringLiteral("Envio de Grupo de Referência Pendente")});
}

// The body carries the client type's Ravex id, so the type must have been sent and the order read
// again before this runs.
bool enviarPontoReferencia(Tela &t, double api, const QString &nome)
{
    return envia(t, api, nome,
                 {QStringLiteral("Enviando Ponto de Referencia..."), QStringLiteral("POST"), naBase, CorpoPontoReferencia, "data",
                  "UPDATE NOVRA_FIN.CLIENTE SET ID_INTEGRACAO_RAVEX = :id WHERE CODIGO_CLIENTE = :chave", [](Tela &t) { return t.vCodigoCliente; },
                  true, QStringLiteral("Envio de Ponto de Referência Concluído"), novoId, QStringLiteral("Ponto de Referência enviado com sucesso..."),
                  Falha::Aborta, "Atenção! Falha no Envio do Ponto de Referência - ", kVerifique,
                  QStringLiteral("Envio de Ponto de Referência Pendente")});
}

// Differs from the first send in three ways: the client's present Ravex id ends the address, the
// id is taken from the answer's "id" field and not from "data", and vStatusCode is left as it was.
bool alterarPontoReferencia(Tela &t, double api, const QString &nome)
{
    return envia(t, api, nome,
                 {QStringLiteral("Alterando Ponto de Referência..."), QStringLiteral("PUT"),
                  [](Tela &t) { return base(t) + segmento(textoDe(pedidoAtual(t), "pontoreferenciaid")); }, CorpoPontoReferencia, "id",
                  "UPDATE NOVRA_FIN.CLIENTE SET ID_INTEGRACAO_RAVEX = :id WHERE CODIGO_CLIENTE = :chave", [](Tela &t) { return t.vCodigoCliente; },
                  false, QStringLiteral("Update de Ponto de Referência Concluído"), novoId, QStringLiteral("Ponto de Referência alterado com sucesso..."),
                  Falha::Aborta, "Atenção! Falha na Alteração do Ponto de Referência - ", "", Tela::TextoReal(t.vSequencialRomaneio)});
}

bool enviarProdutos(Tela &t, double api, const QString &nome)
{
    // Converted once, before the request, so that the progress line, the log key and the green
    // line all name the product this call was started for.
    const QString produto = Tela::TextoReal(t.vSequencialProduto);
    return envia(t, api, nome,
                 {QStringLiteral("Enviando Produto: ") + produto, QStringLiteral("POST"), naBase, CorpoProduto, "data",
                  "UPDATE NOVRA_VEN.PRODUTO SET ID_INTEGRACAO_RAVEX = :id WHERE SEQUENCIAL_PRODUTO = :chave",
                  [](Tela &t) { return t.vSequencialProduto; }, true, QStringLiteral("Envio de Produto Concluído"),
                  [produto](Tela &, const QString &) { return produto; }, QStringLiteral("Produto: ") + produto + QStringLiteral(" enviado com sucesso!"),
                  Falha::Falso, "Atenção! Falha no Envio do Produto - ", kVerifique, QStringLiteral("Envio de Produto Pendente")});
}

// Needs the client's reference point id in the order's row. A failure returns false instead of
// throwing, and the sequence then ends before any item is sent.
bool enviarPedido(Tela &t, double api, const QString &nome)
{
    return envia(t, api, nome,
                 {QStringLiteral("Enviando Pedido"), QStringLiteral("POST"), naBase, CorpoPedido, "data",
                  "UPDATE NOVRA_VEN.PEDIDO SET ID_INTEGRACAO_RAVEX = :id WHERE SEQUENCIAL_PEDIDO = :chave", [](Tela &t) { return t.vSequencialPedido; },
                  true, QStringLiteral("Confirmação de Envio do Pedido Concluído"), novoId, QString(), Falha::Falso,
                  "Atenção! Falha no Envio do Pedido - ", kVerique, QStringLiteral("Envio de Pedido Pendente")});
}

bool enviarItensPedido(Tela &t, double api, const QString &nome)
{
    const QString item = Tela::TextoReal(t.vSequencialItemPedido);
    Envio e{QStringLiteral("Enviando Item: ") + item, QStringLiteral("POST"),
            [](Tela &t) { return endereco(t, {{":id_pedido", textoDe(itemDoPedido(t), "ped_integracao_ravex")}}); }, CorpoItemPedido, "data",
            "UPDATE NOVRA_VEN.ITEM_PEDIDO SET ID_INTEGRACAO_RAVEX = :id WHERE SEQUENCIAL_ITEM_PEDIDO = :chave",
            [](Tela &t) { return t.vSequencialItemPedido; }, true, QStringLiteral("Confirmação de Envio de Itens do Pedido Concluído"),
            [item](Tela &, const QString &) { return item; }, QStringLiteral("Itens do Pedido: ") + item + QStringLiteral(" enviado com sucesso..."),
            Falha::Falso, "Atenção! Falha no Envio de Itens do Pedido - ", kVerifique, QStringLiteral("Envio de Itens do Pedido Pendente")};
    // A refused item ends the order's send without a line.
    e.recusa = [](Tela &) { return false; };
    return envia(t, api, nome, e);
}

// --- the fleet's operations -----------------------------------------------------------------------

bool enviarTipoVeiculo(Tela &t, double api, const QString &nome)
{
    // The id goes on the type, which many vehicles can share, so the type is sent with the first
    // of them and skipped for the others. The key comes from the same row as the body.
    return envia(t, api, nome,
                 {QStringLiteral("Enviando Tipo Veículo..."), QStringLiteral("POST"), naBase, CorpoTipoVeiculo, "data",
                  "UPDATE NOVRA_FRO.TIPO_FROTA SET ID_INTEGRACAO_RAVEX = :id WHERE CODIGO_TIPO = :chave",
                  [](Tela &t) { return numeroDe(veiculoAtual(t, "Q_TipoVeiculo"), "codigo_tipo"); }, true,
                  QStringLiteral("Envio de Tipo Veículo Concluído"),
                  [](Tela &t, const QString &) { return textoDe(veiculoAtual(t, "Q_TipoVeiculo"), "codigo_tipo"); },
                  QStringLiteral("Tipo Veículo enviado com sucesso..."), Falha::Aborta, "Atenção! Falha no Envio do Tipo Veículo - ", kVerifique,
                  QStringLiteral("Envio de Tipo Veículo Pendente")});
}

// Looks the carrier up by the owner's CNPJ or CPF as stored and writes the id found on the owner.
// The outcome for the caller is in vExisteTransportadora, as the result is true whether the
// carrier was found or refused.
bool localizarTransportadora(Tela &t, double api, const QString &nome)
{
    Envio e{QStringLiteral("Localizando Transportadora..."), QStringLiteral("GET"),
            [](Tela &t) { return base(t) + segmento(textoDe(veiculoAtual(t, "Q_TipoVeiculo"), "cnpj_cpf")); },
            [](Tela &) { return QStringLiteral("{}"); }, "id",
            "UPDATE NOVRA_FRO.PROPRIETARIO SET ID_INTEGRACAO_RAVEX = :id WHERE CODIGO_PROPRIETARIO = :chave",
            [](Tela &t) { return numeroDe(veiculoAtual(t, "Q_TipoVeiculo"), "codigo_proprietario"); }, true, QString(),
            [](Tela &t, const QString &) { return textoDe(veiculoAtual(t, "Q_TipoVeiculo"), "codigo_proprietario"); },
            QStringLiteral("Atualização Transportadora enviado com sucesso..."), Falha::Aborta, "Atenção! Falha na Consulta da Transportadora - ",
            kVerifique, QStringLiteral("Consulta de Transportadora Pendente")};
    // A carrier Ravex does not know is no failure.
    e.recusa = [](Tela &t) {
        t.vExisteTransportadora = false;
        return true;
    };
    e.aceite = [](Tela &t) { t.vExisteTransportadora = true; };
    return envia(t, api, nome, e);
}

// Holds what creating and changing a vehicle have in common: where the id is stored, the log key
// and the ending. The identifier is empty, so the log row shows the id itself. mensagem is kept as
// a pointer and must be a literal, while pendente is copied.
Envio envioVeiculo(const QString &progresso, const QString &metodo, std::function<QString(Tela &)> endereco, std::function<QString(Tela &)> corpo,
                   const char *mensagem, const char *pendente)
{
    return {progresso, metodo, std::move(endereco), std::move(corpo), "data",
            "UPDATE NOVRA_FRO.EQUIPAMENTO SET ID_INTEGRACAO_RAVEX = :id WHERE CODIGO_EQUIPAMENTO = :chave",
            [](Tela &t) { return numeroDe(veiculoAtual(t, "Q_Veiculo"), "codigo_equipamento"); }, true, QString(),
            [](Tela &t, const QString &) { return textoDe(veiculoAtual(t, "Q_Veiculo"), "codigo_equipamento"); },
            QStringLiteral("Veículo enviado com sucesso..."), Falha::Aborta, mensagem, kVerifique, QString::fromUtf8(pendente)};
}

// The operation is registered under this name but sequenciaCarga runs it with the resource
// "enviarVeiculo", so nome here is not the operation's own name.
bool enviarVeiculoRavex(Tela &t, double api, const QString &nome)
{
    return envia(t, api, nome,
                 envioVeiculo(QStringLiteral("Enviando Veículo"), QStringLiteral("POST"), naBase, CorpoVeiculo, "Atenção! Falha no Envio do Veículo - ",
                              "Envio de Veículo Pendente"));
}

// Needs a vehicle that already has its Ravex id, since that id ends the address. The answer's
// "data" is stored over it on the same vehicle.
bool alterarVeiculoRavex(Tela &t, double api, const QString &nome)
{
    // Under the vehicle's own Ravex id.
    return envia(t, api, nome,
                 envioVeiculo(
                     QStringLiteral("Enviando Atualização Veículo..."), QStringLiteral("PUT"),
                     [](Tela &t) { return base(t) + segmento(textoDe(veiculoAtual(t, "Q_Veiculo"), "equipamentoid")); }, CorpoAlteracaoVeiculo,
                     "Atenção! Falha na Atualização do Veículo - ", "Atualização de Veículo Pendente"));
}

// --- the two sequences ----------------------------------------------------------------------------

void sequenciaPedido(Tela &t, double api)
{
    // Operation and resource bear the same name in this sequence. False ends the sequence quietly
    // at the caller; the client's two operations throw on failure, which leaves it from inside the
    // call.
    auto passo = [&](const char *nome) { return t.Operacao(QString::fromLatin1(nome), api, QString::fromLatin1(nome)); };
    // Every run starts from fresh rows, so the ids stored by a broken-off run are seen and those
    // records are not sent again.
    t.openQuerys(QStringLiteral("EnviaPedidoRavex"));
    TQuery *pedido = sel(t, "Q_Pedido");
    TQuery *cliente = sel(t, "Q_ValidaClienteRavex");
    if (textoDe(cliente, "tipo_cliente_integracao_ravex").isEmpty() && !passo("enviarGrupoReferencia"))
        return;
    // Read again so that the order's row holds the type's id stored just above: the body of the
    // reference point takes it from there, and pedidoAtual does not refresh an open selection.
    t.openQuerys(QStringLiteral("EnviaPedidoRavex"));
    if (textoDe(cliente, "cliente_integracao_ravex").isEmpty() && !passo("enviarPontoReferencia"))
        return;
    TQuery *itens = reabreItens(t);
    // Rows are reached by index because the selection is opened again inside the loop. With the
    // products A, B and A, all unsent, index 0 sends A, index 1 sends B, and index 2 finds the id
    // of A and is skipped.
    for (int i = 0; linha(itens, i); ++i) {
        if (!textoDe(itens, "prod_integracao_ravex").isEmpty())
            continue;
        t.vSequencialProduto = numeroDe(itens, "sequencial_produto");
        if (!passo("enviarProdutos"))
            return;
        // Read again: a product on a later item was sent now.
        reabreItens(t);
    }
    // The order's body names the client's reference point, whose id may have been stored only now.
    t.openQuerys(QStringLiteral("EnviaPedidoRavex"));
    if (textoDe(pedido, "ped_integracao_ravex").isEmpty() && !passo("enviarPedido"))
        return;
    // Brings the order's id into the item rows, where enviarItensPedido takes it for the address,
    // and the product ids the item bodies need.
    reabreItens(t);
    int enviados = 0;
    // The selection repeats the number of items on each of its rows, so the first one tells the
    // total before the loop starts.
    const int total = int(numeroDe(itens, "total_registro"));
    for (int i = 0; linha(itens, i); ++i) {
        t.vSequencialItemPedido = numeroDe(itens, "sequencial_item_pedido");
        if (textoDe(itens, "item_integracao_ravex").isEmpty() && !passo("enviarItensPedido"))
            return;
        // Counts items that were on Ravex before as well as those sent now. With five items, three
        // of them from an earlier run, two requests are made and the count still reaches five.
        ++enviados;
    }
    // The order is recorded as integrated only when as many items were passed as the selection
    // counted.
    if (enviados != total)
        return;
    {
        UnidadeTrabalho unidade(DataModule_Library->Database1, QStringLiteral("pedido_integracao"));
        // Read inside the unit, so that the choice between inserting and updating is made next to
        // the write. Its rows are sorted by id, and with several for one order the first is the
        // one examined.
        TQuery *registro = abre(t, "Q_PedidoIntegracao", {{"sequencial_pedido", t.vSequencialPedido}});
        if (registro->IsEmpty()) {
            auto u = NovaConsulta(QStringLiteral(
                "INSERT INTO novra_ven.pedido_integracao (id_pedido_integracao, sequencial_pedido, codigo_empresa, data, situacao_pedido,\n"
                "  situacao_integracao, nome_arquivo)\n"
                "VALUES (:id, :pedido, :empresa, SYSDATE, 'F', 'E', 'API')"));
            u->ParamByName(QStringLiteral("id"))->SetAsFloat(t.Sequence(QStringLiteral("novra_ven.sq_pedido_integracao")));
            u->ParamByName(QStringLiteral("pedido"))->SetAsFloat(t.vSequencialPedido);
            u->ParamByName(QStringLiteral("empresa"))->SetAsInteger(t.vCodigoEmpresa);
            // A first integration creates the row already in state 'E', so the branch below is
            // left for rows that exist in some other state. A row in 'E' is not touched, which
            // lets the sequence be run again without a further write.
            u->ExecSQL();
        } else if (textoDe(registro, "situacao_integracao") != QLatin1String("E")) {
            auto u = NovaConsulta(QStringLiteral(
                "UPDATE novra_ven.pedido_integracao SET situacao_integracao = 'E' WHERE id_pedido_integracao = :id"));
            u->ParamByName(QStringLiteral("id"))->SetAsFloat(numeroDe(registro, "id_pedido_integracao"));
            u->ExecSQL();
        }
        unidade.confirma();
    }
    t.exibirLog(QStringLiteral("Pedido integrado com sucesso..."), Tela::corSucesso);
}

void sequenciaCarga(Tela &t, double api)
{
    // Unlike the order's sequence, this one names operation and resource apart, because the
    // vehicle's operation works on a resource with a shorter name.
    auto passo = [&](const char *nome, const char *recurso) { return t.Operacao(QString::fromLatin1(nome), api, QString::fromLatin1(recurso)); };
    // Opened anew and not through veiculoAtual, as the screen may focus another vehicle than at
    // the last run.
    TQuery *tipo = reabreVeiculo(t, "Q_TipoVeiculo");
    if (textoDe(tipo, "id_integracao_ravex").isEmpty() && !passo("enviarTipoVeiculo", "enviarTipoVeiculo"))
        return;
    // Opened after the type was sent, so tipoveiculoid holds the id stored a moment ago when
    // CorpoVeiculo reads this row.
    TQuery *veiculo = reabreVeiculo(t, "Q_Veiculo");
    // Cleared because the lookup is skipped for an owner without CNPJ or CPF; otherwise the answer
    // for an earlier vehicle would still stand.
    t.vExisteTransportadora = false;
    if (!textoDe(veiculo, "cnpj_cpf").isEmpty()) {
        if (!passo("localizarTransportadora", "localizarTransportadora"))
            return;
        t.exibirLog(QStringLiteral("Transportadora não localizada"), Tela::corDestaque());
    }
    if (!t.vExisteTransportadora && textoDe(veiculo, "equipamentoid").isEmpty())
        passo("enviarVeiculoRavex", "enviarVeiculo");
}

// Runs during static initialisation. The sequences call the operations through these texts, so a
// name changed here has to be changed in them as well, and the compiler will not point it out.
const bool registrados = [] {
    auto &r = OperacoesMonitoramentoRegistradas();
    r.insert(QStringLiteral("enviarGrupoReferencia"), enviarGrupoReferencia);
    r.insert(QStringLiteral("enviarPontoReferencia"), enviarPontoReferencia);
    r.insert(QStringLiteral("alterarPontoReferencia"), alterarPontoReferencia);
    r.insert(QStringLiteral("enviarProdutos"), enviarProdutos);
    r.insert(QStringLiteral("enviarPedido"), enviarPedido);
    r.insert(QStringLiteral("enviarItensPedido"), enviarItensPedido);
    r.insert(QStringLiteral("enviarTipoVeiculo"), enviarTipoVeiculo);
    r.insert(QStringLiteral("localizarTransportadora"), localizarTransportadora);
    r.insert(QStringLiteral("enviarVeiculoRavex"), enviarVeiculoRavex);
    r.insert(QStringLiteral("alterarVeiculoRavex"), alterarVeiculoRavex);
    return true;
}();

}  // namespace

// --- the chains -----------------------------------------------------------------------------------

QString TF_IntegracaoMonitoramentoViagens::OperacaoEnviaPedido(double AIdAPI, const QString &AIntegracao)
{
    // The tests run from cheap to costly, and authentication, which the requests depend on, comes
    // last. The result is an empty string in every case; what happened is told through the
    // screen's log lines and the log rows.
    if (AIntegracao != QLatin1String("X") || semTela(*this))
        return QString();
    if (!ValidaParametrizacao(AIdAPI, AIntegracao) || !Autenticacao(AIdAPI, QStringLiteral("Authenticate")))
        return QString();
    sequenciaPedido(*this, AIdAPI);
    return QString();
}

QString TF_IntegracaoMonitoramentoViagens::OperacaoEnviaCarga(double AIdAPI, const QString &AIntegracao)
{
    if (AIntegracao != QLatin1String("X") || semTela(*this))
        return QString();
    if (!ValidaParametrizacao(AIdAPI, AIntegracao) || !Autenticacao(AIdAPI, QStringLiteral("Authenticate")))
        return QString();
    // The vehicle is not passed along: the sequence takes it from the routing screen, which
    // semTela has just found open.
    sequenciaCarga(*this, AIdAPI);
    return QString();
}

// Moves the screen object to the routing screen's order and fills the three keys the operations
// store under: order, client and client type. With the screen closed the order already in
// vSequencialPedido is used. The item rows are not read here, so callers open them on their own.
void ReabrePedidoRavex(TF_IntegracaoMonitoramentoViagens &t)
{
    // The routing screen's order first: the selections below are that order's.
    if (F_IntegracaoPedidosRoteirizacao)
        t.vSequencialPedido = F_IntegracaoPedidosRoteirizacao->SEQUENCIAL_PEDIDO();
    TQuery *pedido = abre(t, "Q_Pedido", {{"codigo_empresa", t.vCodigoEmpresa}, {"sequencial_pedido", t.vSequencialPedido}});
    // The client code comes from the order's row, which prefers the shipment client, so the type
    // and ids checked belong to the client that is sent. Without such a client the keys below
    // become 0.
    TQuery *cliente = abre(t, "Q_ValidaClienteRavex", {{"codigo_cliente", numeroDe(pedido, "codigo_cliente")}});
    t.vCodigoCliente = numeroDe(cliente, "codigo_cliente");
    t.vSequencialTipoCliente = numeroDe(cliente, "sequencial_tipo_cliente");
}

// --- the bodies -----------------------------------------------------------------------------------

QString CorpoGrupoReferencia(TF_IntegracaoMonitoramentoViagens &)
{
    Json o;
    // The name is taken from the screen and not from a selection; with the screen closed it is
    // empty.
    o.add("nome", F_IntegracaoPedidosRoteirizacao ? F_IntegracaoPedidosRoteirizacao->DESCRICAO_TIPO_CLIENTE() : QString());
    return o.escreve(false);
}

QString CorpoPontoReferencia(TF_IntegracaoMonitoramentoViagens &t)
{
    TQuery *p = pedidoAtual(t);
    auto c = [&](const char *coluna) { return TextoCampo(p, coluna); };
    // A firm by its CNPJ's 14 digits, a person otherwise.
    QString digitos = c("cgc");
    // Punctuation is removed only to count: 14 digits give "J", while 11 digits, or none, give
    // "F". The number sent further down is the stored text, unchanged.
    digitos.remove(QRegularExpression(QStringLiteral("\\D")));
    Json o;
    o.add("codigo", c("codigo_cliente"));
    o.add("tipoPessoa", digitos.size() == 14 ? QStringLiteral("J") : QStringLiteral("F"));
    o.add("cnPjCpf", c("cgc"));
    o.add("numeroIdentificacao", c("inscricao_estadual"));
    o.add("nome", c("razao_social"));
    o.add("telefone", c("telefone"));
    o.add("email", c("e_mail"));
    o.add("contato", c("contato"));
    o.add("endereco", c("endereco"));
    o.add("complemento", QString());
    o.add("bairro", c("bairro"));
    o.add("cep", c("cep"));
    // No coordinates are read for the client, so both are sent as the text "0".
    o.add("latitude", QStringLiteral("0"));
    o.add("longitude", QStringLiteral("0"));
    // Empty until the client's type has been sent and the order read again, which sequenciaPedido
    // does before this request.
    o.add("grupoReferenciaId", c("gruporeferenciaid"));
    return o.escreve(false);
}

QString CorpoProduto(TF_IntegracaoMonitoramentoViagens &t)
{
    // The item selection serves as the source of the product's data, so a product can only be
    // described while it is on the current order.
    TQuery *i = itemDoProduto(t);
    Json o;
    o.add("codigo", TextoCampo(i, "codigo_produto"));
    o.add("descricao", TextoCampo(i, "descricao"));
    o.add("unidade", TextoCampo(i, "unidade_medida_indea"));
    o.add("pesoLiquido", TextoCampo(i, "peso_liquido"));
    o.add("pesoBruto", TextoCampo(i, "peso_bruto"));
    return o.escreve(false);
}

QString CorpoPedido(TF_IntegracaoMonitoramentoViagens &t)
{
    TQuery *p = pedidoAtual(t);
    // The order weighs what all its products weigh.
    TQuery *peso = abre(t, "Q_Peso", {{"codigo_empresa", t.vCodigoEmpresa}, {"sequencial_pedido", t.vSequencialPedido}});
    double total = 0;
    for (int i = 0; linha(peso, i); ++i)
        total += numeroDe(peso, "peso_bruto");
    // Products of 10.50 and 4.25 give "14.75", always with a point, as QString::number does not
    // follow the locale. An order without items sends an empty text, not a zero.
    const QString pesoTotal = peso->IsEmpty() ? QString() : QString::number(total, 'f', 2);
    auto c = [&](const char *coluna) { return TextoCampo(p, coluna); };
    // An order that was not found gives a null date-time instead of reading a field of an empty
    // selection.
    auto data = [&](const char *coluna) { return dataZ(p->IsEmpty() ? QDateTime() : p->FieldByName(QString::fromLatin1(coluna))->AsDateTime()); };
    Json o;
    o.add("numero", c("sequencial_pedido"));
    o.add("estimativaEntrega", data("data_entrega"));
    o.add("dataPedido", data("data_emissao"));
    // One total serves as both gross and net weight, because the selection yields a single weight
    // per product.
    o.add("pesoBruto", pesoTotal);
    o.add("pesoLiquido", pesoTotal);
    o.add("valorPedido", c("valor"));
    o.add("observacoes", c("observacao"));
    // The unit comes from the company's general parameters and not from the order.
    o.add("unidadeId", TextoCampo(t.Q_Parametros, "id_empresa_ravex"));
    o.add("pontoReferenciaId", c("pontoreferenciaid"));
    return o.escreve(false);
}

QString CorpoItemPedido(TF_IntegracaoMonitoramentoViagens &t)
{
    // The order's id is not in this body but in the address built by enviarItensPedido. The
    // product's id is, so the product must have been sent and the items read again.
    TQuery *i = itemDoPedido(t);
    Json o;
    o.add("quantidade", TextoCampo(i, "quantidade"));
    // TextoCampo may write the decimal separator as a comma, which is turned into a point for the
    // price.
    o.add("valorUnitario", comPonto(TextoCampo(i, "valor_unitario")));
    o.add("produtoId", TextoCampo(i, "prod_integracao_ravex"));
    return o.escreve(false);
}

QString CorpoTipoVeiculo(TF_IntegracaoMonitoramentoViagens &t)
{
    TQuery *v = veiculoAtual(t, "Q_TipoVeiculo");
    Json o;
    o.add("nome", TextoCampo(v, "nome"));
    o.add("peso", TextoCampo(v, "peso"));
    o.add("cubagem", TextoCampo(v, "cubagem"));
    // The tare is the heaviest among all vehicles of the type, not that of the focused vehicle.
    o.add("tara", TextoCampo(v, "tara"));
    o.add("descricao", QString());
    // Written as a JSON boolean through logico, where the fields above are added as text.
    o.add("ehCavalo", Json::logico(false));
    return o.escreve(false);
}

QString CorpoVeiculo(TF_IntegracaoMonitoramentoViagens &t)
{
    // Uses the row sequenciaCarga opened after the type was sent. Capacity and volume are the
    // type's, while tare and axles are the vehicle's own.
    TQuery *v = veiculoAtual(t, "Q_Veiculo");
    auto c = [&](const char *coluna) { return TextoCampo(v, coluna); };
    Json o;
    o.add("transportadoraId", c("transportadorid"));
    o.add("tipoVeiculoId", c("tipoveiculoid"));
    o.add("frota", c("frota"));
    o.add("placa", c("placa"));
    o.add("peso", comPonto(c("peso")));
    o.add("cubagem", c("cubagem"));
    o.add("tara", comPonto(c("tara")));
    o.add("eixos", c("tipo_rodado"));
    o.add("spot", Json::logico(false));
    o.add("estrangeiro", Json::logico(false));
    return o.escreve(false);
}

// A smaller set than in the first send: plate, carrier and axles are left out, and the vehicle is
// identified by the id at the end of the address.
QString CorpoAlteracaoVeiculo(TF_IntegracaoMonitoramentoViagens &t)
{
    TQuery *v = veiculoAtual(t, "Q_Veiculo");
    auto c = [&](const char *coluna) { return TextoCampo(v, coluna); };
    Json o;
    o.add("tipoVeiculoId", c("tipoveiculoid"));
    o.add("frota", c("frota"));
    o.add("peso", c("peso"));
    o.add("cubagem", c("cubagem"));
    o.add("tara", c("tara"));
    o.add("spot", Json::logico(true));
    return o.escreve(false);
}
