// The Ravex billed trip of the trip-monitoring workspace: the load list sent as a billed trip with
// one delivery per order, its authorised invoices and their items, each id Ravex returns stored on
// its record so that a later "Envia" sends only what is still missing, and the trip cancelled with
// every id of the load list cleared. Each operation registers itself under its name in the
// workspace's operation registry; the send sequence calls them by name too.
#include "transport/monitoring/U_Ravex.h"

#include "transport/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "transport/monitoring/U_MonitoramentoJson.h"
#include "transport/monitoring/U_RavexComum.h"
#include "transport/monitoring/U_RavexRoteirizacao.h"

#include "framework/UnidadeTrabalho.h"
#include "module/DataModule_Library.h"
#include "module/U_NOVRA.h"
#include "vcl/Controls.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <initializer_list>

namespace {

using Tela = TF_IntegracaoMonitoramentoViagens;
using Json = JsonOrdenado;

// --- the four selections --------------------------------------------------------------------------

// A load list counts unless cancelled; a company of 0 is any company.
const char *const kRomaneioValido = "(:codigo_empresa = 0 OR R.CODIGO_EMPRESA = :codigo_empresa) AND NVL(R.SITUACAO, ' ') <> 'C'";

// The table is built once, on the first call. The column aliases are what the body builders and
// addresses below look up by name. Two conventions matter to the send sequence: the trip's id
// reads '0' while none is stored, whereas the ids of orders, invoices and items stay null. In
// Q_Entregas the row number and the final ORDER BY use the same order, so loading orders 3, 1 and
// null go out as sequence 1, 2 and 3.
const std::vector<SelecaoMonitoramento> &selecoes()
{
    static const std::vector<SelecaoMonitoramento> s = {
        // No row for a transshipment or a load list with a returned invoice.
        {"Q_ViagemFaturada", QStringLiteral(
             "SELECT R.SEQUENCIAL_ROMANEIO identificador, 0 temperaturaminima, 0 temperaturamaxima, 'DIS' tipo,\n"
             "       (SELECT SUM(NS.PESO_BRUTO) FROM NOVRA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) pesobrutototal,\n"
             "       (SELECT SUM(NS.PESO_LIQUIDO) FROM NOVRA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) pesoliquidototal,\n"
             "       (SELECT SUM(NS.VALOR_TOTAL) FROM NOVRA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) valor,\n"
             "       (SELECT SUM(NS.QUANTIDADE_VOLUMES) FROM NOVRA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) quantidadecaixas,\n"
             "       R.KM_FINAL kmestimado, 0 possuemordemespecial, 0 divisaoempresarial, 0 origemid, 0 destinoid, 0 tabelafreteid,\n"
             "       0 motoristaid, PV.ID_EMBARCADOR_RAVEX id_embarcador_ravex, PV.ID_EMPRESA_RAVEX unidadeid,\n"
             "       PR.ID_INTEGRACAO_RAVEX cooperativaid, PR.ID_INTEGRACAO_RAVEX transportadoraid, V.ID_INTEGRACAO_RAVEX veiculoid,\n"
             "       0 viagemplanejadaid, 0 projetoid, NVL(R.ID_VIAGEM_MONITORAMENTO, '0') id_monitoramento\n"
             "  FROM NOVRA_VEN.ROMANEIO R\n"
             "  LEFT JOIN NOVRA_VEN.PARAMETROS PV ON PV.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n"
             "  LEFT JOIN NOVRA_FRO.EQUIPAMENTO V ON V.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO\n"
             "  LEFT JOIN NOVRA_FRO.PROPRIETARIO PR ON PR.CODIGO_PROPRIETARIO = V.CODIGO_PROPRIETARIO\n"
             " WHERE R.SEQUENCIAL_ROMANEIO = :sequencial_romaneio AND ") + QLatin1String(kRomaneioValido) + QStringLiteral("\n"
             "   AND NVL(R.TRANSBORDO_CARGA, 0) = 0\n"
             "   AND NOT EXISTS (SELECT 1 FROM NOVRA_VEN.PEDIDO P\n"
             "                     JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
             "                     JOIN NOVRA_MAT.NOTA_DEVOLUCAO D ON D.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA\n"
             "                    WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)")},
        // One delivery per order, the highest loading order first; the delivery place's data when
        // the order names one, the client's otherwise.
        {"Q_Entregas", QStringLiteral(
             "SELECT ROW_NUMBER() OVER (ORDER BY NVL(P.ORDEM_CARREGAMENTO, 0) DESC, P.SEQUENCIAL_PEDIDO) sequencia,\n"
             "       1 quantidadeestimadanotasfiscais,\n"
             "       CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.LATITUDE ELSE L.LATITUDE END latitude,\n"
             "       CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.LONGITUDE ELSE L.LONGITUDE END longitude,\n"
             "       (SELECT SUM(NS.PESO_BRUTO) FROM NOVRA_MAT.NOTA_SAIDA NS\n"
             "         WHERE NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) peso_bruto,\n"
             "       (SELECT SUM(NS.PESO_LIQUIDO) FROM NOVRA_MAT.NOTA_SAIDA NS\n"
             "         WHERE NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) peso_liquido,\n"
             "       0 cubagem, TC.DESCRICAO tipocliente,\n"
             "       CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.CIDADE || '/' || C.UF ELSE L.CIDADE || '/' || L.UF END cidade,\n"
             "       CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.BAIRRO ELSE L.BAIRRO END bairro,\n"
             "       C.ID_INTEGRACAO_RAVEX pontoreferenciaid, P.SEQUENCIAL_PEDIDO sequencial_pedido,\n"
             "       P.ID_ENTREGA_MONITORAMENTO id_entrega_monitoramento\n"
             "  FROM NOVRA_VEN.PEDIDO P\n"
             "  JOIN NOVRA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
             "  LEFT JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NVL(P.CODIGO_CLIENTE_REMESSA, P.CODIGO_CLIENTE)\n"
             "  LEFT JOIN NOVRA_FIN.LOCAL_ENTREGA L ON L.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA\n"
             "  LEFT JOIN NOVRA_FIN.TIPO_CLIENTE TC ON TC.SEQUENCIAL_TIPO_CLIENTE = C.SEQUENCIAL_TIPO_CLIENTE\n"
             " WHERE R.SEQUENCIAL_ROMANEIO = :sequencial_romaneio AND ") + QLatin1String(kRomaneioValido) + QStringLiteral("\n"
             " ORDER BY NVL(P.ORDEM_CARREGAMENTO, 0) DESC, P.SEQUENCIAL_PEDIDO")},
        // One row per authorised invoice and authorised CT-e over it (one without CT-e data when
        // none covers it).
        {"Q_NotasFiscais", QStringLiteral(
             "SELECT 1 sequencia, 'E' tipoocorrencia, NF.NUMERO_DOCUMENTO numero, NF.SERIE serie,\n"
             "       SUM(NS.PESO_BRUTO) pesobruto, SUM(NS.PESO_LIQUIDO) pesoliquido, SUM(NS.VALOR_TOTAL) valor,\n"
             "       SUM(NS.QUANTIDADE_VOLUMES) quantidadecaixas, CT.NUMERO_CTE numerocte, CT.DATA_EMISSAO dataemissaocte,\n"
             "       NVL(CT.VALOR_CARGA, 0) valorcte, PV.ID_EMBARCADOR_RAVEX remetendeid, SUM(NS.QUANTIDADE_VOLUMES) quantidadeestimadaitens,\n"
             "       R.ID_VIAGEM_MONITORAMENTO id_viagem_monitoramento, MIN(NS.SEQUENCIAL_NOTA_SAIDA) sequencial_nota_saida,\n"
             "       MAX(P.ID_ENTREGA_MONITORAMENTO) numeropedido, NF.ID_INTEGRACAO_MONITORAMENTO id_monitoramento_nota,\n"
             "       NF.ID_NOTA_FISCAL id_nota_fiscal\n"
             "  FROM NOVRA_MAT.NOTA_SAIDA NS\n"
             "  JOIN NOVRA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO\n"
             "  JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL\n"
             "  LEFT JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
             "  LEFT JOIN NOVRA_VEN.PARAMETROS PV ON PV.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n"
             "  LEFT JOIN (SELECT DISTINCT VP.ID_NOTA_FISCAL, C.ID_CTE, C.NUMERO_CTE, C.DATA_EMISSAO, C.VALOR_CARGA\n"
             "               FROM NOVRA_FIS.CTE C\n"
             "               JOIN NOVRA_FIS.CTE_VIAGEM_PEDIDO CV ON CV.ID_CTE = C.ID_CTE\n"
             "               JOIN NOVRA_FIS.VIAGEM_PEDIDO VP ON VP.ID_VIAGEM_PEDIDO = CV.ID_VIAGEM_PEDIDO\n"
             "               JOIN NOVRA_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = VP.ID_CTE_VIAGEM\n"
             "              WHERE C.SITUACAO = 'A') CT ON CT.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
             " WHERE NS.SEQUENCIAL_ROMANEIO = :sequencial_romaneio AND ") + QLatin1String(kRomaneioValido) + QStringLiteral("\n"
             "   AND NF.SITUACAO = 'A'\n"
             " GROUP BY NF.ID_NOTA_FISCAL, NF.NUMERO_DOCUMENTO, NF.SERIE, NF.ID_INTEGRACAO_MONITORAMENTO, CT.ID_CTE, CT.NUMERO_CTE,\n"
             "          CT.DATA_EMISSAO, CT.VALOR_CARGA, PV.ID_EMBARCADOR_RAVEX, R.ID_VIAGEM_MONITORAMENTO\n"
             " ORDER BY MIN(NS.SEQUENCIAL_NOTA_SAIDA), NF.ID_NOTA_FISCAL, CT.NUMERO_CTE")},
        // The items of one invoice; a weight in kilograms is the quantity itself, any other unit is
        // weighed by the product's gross weight.
        {"Q_ItensNotasFiscais", QStringLiteral(
             "SELECT ROW_NUMBER() OVER (ORDER BY NS.SEQUENCIAL_NOTA_SAIDA, I.ID_ITEM_NOTA) sequencia,\n"
             "       ROW_NUMBER() OVER (ORDER BY NS.SEQUENCIAL_NOTA_SAIDA, I.ID_ITEM_NOTA) prioridade,\n"
             "       I.CODIGO_PRODUTO referenciaitem, I.DESCRICAO descricaoitem, I.UNIDADE unidade, I.VALOR_UNITARIO valorunitario,\n"
             "       I.QUANTIDADE_VOLUMES quantidade,\n"
             "       CASE WHEN I.UNIDADE = 'KG' THEN I.QUANTIDADE ELSE I.QUANTIDADE * PR.PESO_BRUTO END pesobruto,\n"
             "       CASE WHEN I.UNIDADE = 'KG' THEN I.QUANTIDADE ELSE I.QUANTIDADE * PR.PESO_BRUTO END pesoliquido,\n"
             "       I.ID_ITEM_NOTA id_item_nota, I.ID_INTEGRACAO_MONITORAMENTO id_integracao_monitoramento, I.ID_NOTA_FISCAL id_nota_fiscal,\n"
             "       PR.ID_INTEGRACAO_RAVEX produtoid\n"
             "  FROM NOVRA_NFE.ITEM_NOTA I\n"
             "  LEFT JOIN (SELECT ID_NOTA_FISCAL, MIN(SEQUENCIAL_NOTA_SAIDA) SEQUENCIAL_NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA\n"
             "              GROUP BY ID_NOTA_FISCAL) NS ON NS.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL\n"
             "  LEFT JOIN NOVRA_VEN.PRODUTO PR ON TO_CHAR(PR.CODIGO_PRODUTO) = I.CODIGO_PRODUTO\n"
             " WHERE I.ID_NOTA_FISCAL = :id_nota_fiscal\n"
             " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA, I.ID_ITEM_NOTA")},
    };
    return s;
}

TQuery *sel(Tela &t, const char *nome) { return Selecao(t, selecoes(), nome); }

// Reopening puts the three selections back on their first row, so a loop that is walking one of
// them has to find its place again with linha. The item selection is left out because it belongs
// to one invoice, not to the load list.
void reabreTres(Tela &t)
{
    for (const char *nome : {"Q_ViagemFaturada", "Q_Entregas", "Q_NotasFiscais"})
        ReabreSelecao(t, sel(t, nome));
}

// The item query has neither a company nor a load-list parameter, so it is opened here with the
// invoice id instead of through ReabreSelecao.
TQuery *reabreItens(Tela &t, double nota)
{
    TQuery *q = sel(t, "Q_ItensNotasFiscais");
    q->Close();
    q->ParamByName(QStringLiteral("id_nota_fiscal"))->SetAsFloat(nota);
    q->Open();
    return q;
}

// The current row of a selection, opened for the load list when it is not yet.
TQuery *atual(Tela &t, const char *nome)
{
    TQuery *q = sel(t, nome);
    // An open selection is handed back on the row where it stands. The bodies and addresses depend
    // on this to describe the order or invoice that the send sequence has reached; it also means
    // that new ids show up only after a reopening.
    if (!q->Active())
        ReabreSelecao(t, q);
    return q;
}

}  // namespace

// --- what every Ravex operation shares ------------------------------------------------------------

namespace ravex {

using Tela = TF_IntegracaoMonitoramentoViagens;

// Moves to the i-th row (from 0); false past the end.
bool linha(TQuery *q, int i)
{
    // Counting from the first row on every call costs extra steps but survives a reopening between
    // two calls, which a plain Next would not. With three rows, i = 2 stops on the third and gives
    // true, i = 3 runs past it and gives false; an empty selection gives false at i = 0.
    q->First();
    for (int n = 0; n < i && !q->Eof(); ++n)
        q->Next();
    return !q->Eof();
}

// The resource's address with every placeholder replaced by its value, each as one path segment.
QString endereco(Tela &t, std::initializer_list<std::pair<const char *, QString>> trocas)
{
    QString e = t.Q_ParametrosIntegracao->FieldByName(QStringLiteral("recurso"))->AsString();
    // Replacement is plain text in the order given, so a placeholder that begins like a longer one
    // would have to come after it. The encoding turns a value such as "12/3" into "12%2F3", which
    // keeps it inside its segment, and since a colon is encoded too, a value cannot be mistaken
    // for the next placeholder.
    for (const auto &troca : trocas)
        e.replace(QString::fromLatin1(troca.first), QString::fromLatin1(QUrl::toPercentEncoding(troca.second)));
    return e;
}

// Ravex accepted only a 200 whose "success" reads true: the answer's own flag, also beside an
// empty "data" list.
bool aceito(const RespostaMonitoramento &r)
{
    if (r.status != 200)
        return false;
    // Text that is not a JSON object has no such field and counts as refused. The flag may come as
    // a boolean or as the text "true".
    const QJsonValue v = QJsonDocument::fromJson(r.texto.toUtf8()).object().value(QStringLiteral("success"));
    return v.isBool() ? v.toBool() : v.toVariant().toString() == QLatin1String("true");
}

// The date-times go as written, with a "Z" and no time-zone conversion.
QString dataZ(const QDateTime &d) { return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z') : QString(); }

// The failure path of an operation: its red line, the pending state and its log row.
bool falha(Tela &t, double api, const QString &nome, const Chamada &c, const Exception &e, const char *mensagem, const char *fim,
           const char *pendente)
{
    // A status of 0 means that no answer was read, for instance because building the body failed;
    // 999 stands in for it in the workspace and in the log row.
    t.vStatusCode = c.lida.status ? c.lida.status : 999;
    t.vJsonEnvio = c.corpo;
    t.vIdentificador = QString::fromUtf8(pendente);
    // The same text goes to the screen and to the log row. The row is keyed by the load list even
    // when a single delivery, invoice or item failed.
    const QString texto = TextoFalhaMonitoramento(c.lida, e);
    t.exibirLog(QString::fromUtf8(mensagem) + texto + QString::fromUtf8(fim), clr::clRed);
    t.GravaLogIntegracao(nome, 0, t.vIdentificador, texto, c.corpo, Tela::TextoReal(t.vSequencialRomaneio), t.vStatusCode, api);
    // The fixed false lets a catch block return this call directly. The error flag vErro is left
    // to the caller: bandeira sets it, the invoice, item and cancel operations do not.
    return false;
}

// An id Ravex returned, stored on its record and committed at once: Ravex holds the record already.
void grava(const QString &sql, const QString &id, double chave)
{
    // Each id gets a unit of work of its own, confirmed before the next request goes out, so a
    // failure further down the sequence does not take back ids already received.
    UnidadeTrabalho unidade(DataModule_Library->Database1, QStringLiteral("id_ravex"));
    auto u = NovaConsulta(sql);
    // The statement handed in must use exactly the parameters :id and :chave; the id is bound as
    // text, the key as a number.
    u->ParamByName(QStringLiteral("id"))->SetAsString(id);
    u->ParamByName(QStringLiteral("chave"))->SetAsFloat(chave);
    u->ExecSQL();
    unidade.confirma();
}

}  // namespace ravex

namespace {

using namespace ravex;

// Gives empty text for a null column, a closed query or an empty one, which is how the code below
// recognises a record that has no id yet.
QString textoDe(TQuery *q, const char *coluna) { return TextoCampo(q, coluna); }
double numeroDe(TQuery *q, const char *coluna) { return q->FieldByName(QString::fromLatin1(coluna))->AsFloat(); }

// --- the operations -------------------------------------------------------------------------------

// The four operations that fail by the error flag: a look-up (GET, "{}") that only tells whether
// Ravex holds the record, or a send that stores the id Ravex returns.
struct Bandeira {
    const char *progresso;  // null: none
    const char *metodo;
    // Plain function pointers that take the workspace: the address is worked out when the
    // operation runs, from the rows current at that moment.
    QString (*endereco)(Tela &);
    QString (*corpo)(Tela &);  // null: a look-up
    // Shown on the screen when the answer is accepted, for look-ups and sends alike.
    const char *sucesso;
    // Its presence also decides how a refusal is treated: with this text it is a normal "not
    // found", without it the answer is shown in red and vErro is set.
    const char *naoEncontrada;  // look-ups
    const char *sqlId;          // sends: the UPDATE of the id, keyed by...
    double Tela::*chave;        // ...this field of the workspace
    // Names the log row of a success; a failure is logged under pendente instead.
    const char *identificadorLog;
    // Gives the record key written to the log row of a success.
    QString (*chaveLog)(Tela &);
    // The text before the failure reason, the text after it, and the identifier under which the
    // failure is logged.
    const char *falha, *fim, *pendente;
};

// Has three outcomes. An accepted answer returns true. A refused one returns true as well, with
// vErro set if it was a send and untouched if it was a look-up. An exception sets vErro and
// returns false. A caller therefore has to look at both the result and vErro to know whether a
// send succeeded.
bool bandeira(Tela &t, double api, const QString &nome, const Bandeira &b)
{
    if (b.progresso)
        t.exibirLog(QString::fromUtf8(b.progresso), clr::clBlack);
    // A resource that is not configured ends in the flag and a false result here, where the other
    // operations call RecursoOuAborta.
    if (!t.RecursoConfigurado(api, nome)) {
        t.vErro = true;
        return false;
    }
    Chamada c;
    // Look-ups keep this empty object as their request text. A send replaces it, but if building
    // its body fails, this is what the failure path logs.
    c.corpo = QStringLiteral("{}");
    try {
        if (b.corpo)
            c.corpo = b.corpo(t);
        c.endereco = b.endereco(t);
        const RespostaMonitoramento r = EnviaMonitoramento(t, QString::fromLatin1(b.metodo), c.endereco, c.corpo.toUtf8(), c.lida);
        if (!aceito(r)) {
            // Not finding the record is the expected answer before a first send, so it must not
            // set vErro: the sequence would stop before sending anything.
            if (b.naoEncontrada) {
                t.exibirLog(QString::fromUtf8(b.naoEncontrada), Tela::corDestaque());
            } else {
                t.exibirLog(r.texto, clr::clRed);
                t.vErro = true;
            }
            return true;
        }
        // Look-ups carry no statement, so they store nothing and leave vStatusCode alone even when
        // Ravex does hold the record.
        if (b.sqlId) {
            t.vStatusCode = 200;
            // The new id is the "data" field of the answer. The key is read from the workspace
            // only now, through the member pointer, so the field must still name the record that
            // was sent.
            grava(QString::fromLatin1(b.sqlId), Tela::getCamposJsonString(r.texto, QStringLiteral("data")), t.*b.chave);
        }
        t.exibirLog(QString::fromUtf8(b.sucesso), Tela::corSucesso);
        t.GravaLogIntegracao(nome, 0, QString::fromUtf8(b.identificadorLog), r.texto, c.corpo, b.chaveLog(t), r.status, api);
        return true;
    } catch (const Exception &e) {
        // Set before the failure path runs, since falha does not touch it.
        t.vErro = true;
        return falha(t, api, nome, c, e, b.falha, b.fim, b.pendente);
    }
}

QString identificadorViagem(Tela &t) { return textoDe(atual(t, "Q_ViagemFaturada"), "identificador"); }
// Yields "0" while the load list has no stored trip id, because the selection replaces the null.
// After the trip is sent, the selection has to be reopened before this returns the new id.
QString idViagem(Tela &t) { return textoDe(atual(t, "Q_ViagemFaturada"), "id_monitoramento"); }
// For operations whose log row carries no record key.
QString semChave(Tela &) { return QString(); }

bool localizarViagemFaturadaIdentificador(Tela &t, double api, const QString &nome)
{
    // The initialisers are positional and follow the field order of Bandeira. A look-up passes
    // null for the body, the statement and its key. This resource has no placeholder: the
    // load-list number is appended to the end of the address.
    return bandeira(t, api, nome,
                    {"Localizando Viagem Faturada", "GET",
                     [](Tela &t) {
                         return t.Q_ParametrosIntegracao->FieldByName(QStringLiteral("recurso"))->AsString()
                                + QString::fromLatin1(QUrl::toPercentEncoding(identificadorViagem(t)));
                     },
                     nullptr, "Viagem Faturada encontrada", "Viagem Faturada não encontrada", nullptr, nullptr, "Localiza Viagem Faturada",
                     identificadorViagem, "Atenção! Falha no Localiza Viagem Faturada - ", kVerifique, "Localiza Viagem Faturada Pendente"});
}

bool enviarViagemFaturada(Tela &t, double api, const QString &nome)
{
    // The address is used as configured, with nothing to replace. The returned id goes to the load
    // list named by vSequencialRomaneio, the same one for which the selection was opened.
    return bandeira(t, api, nome,
                    {"Enviando Viagem Faturada", "POST", [](Tela &t) { return endereco(t, {}); }, CorpoViagemFaturada,
                     "Viagem Faturada enviada com sucesso", nullptr,
                     "UPDATE NOVRA_VEN.ROMANEIO SET ID_VIAGEM_MONITORAMENTO = :id WHERE SEQUENCIAL_ROMANEIO = :chave", &Tela::vSequencialRomaneio,
                     "Confirmação de Envio de Viagem Faturada Concluído", semChave, "Atenção! Falha no Envio de Viagem Faturada - ", kVerique,
                     "Envio de Viagem Faturada Pendente"});
}

// Looks for the delivery by the client's Ravex id on the current row of Q_Entregas, not by the
// order, so two orders of one client ask for the same address. The caller must have placed the
// selection on the right row.
bool localizarEntrega(Tela &t, double api, const QString &nome)
{
    return bandeira(t, api, nome,
                    {nullptr, "GET",
                     [](Tela &t) {
                         return endereco(t, {{":id_viagem_monitoramento", idViagem(t)},
                                             {":id_integracao_ravex_pedido", textoDe(atual(t, "Q_Entregas"), "pontoreferenciaid")}});
                     },
                     nullptr, "Entrega encontrada", "Entrega não encontrada", nullptr, nullptr, "Localiza Entrega", identificadorViagem,
                     "Atenção! Falha no Localiza Entrega - ", kVerifique, "Localiza Entrega Pendente"});
}

// Body and storage use different sources: the body comes from the current row of Q_Entregas, while
// the returned id is written to the order in vSequencialPedido. Both must name the same order, or
// the id lands on the wrong one; the send sequence sets them together.
bool enviarEntrega(Tela &t, double api, const QString &nome)
{
    return bandeira(t, api, nome,
                    {nullptr, "POST", [](Tela &t) { return endereco(t, {{":id_viagem_monitoramento", idViagem(t)}}); }, CorpoEntrega,
                     "Entrega enviada com sucesso", nullptr,
                     "UPDATE NOVRA_VEN.PEDIDO SET ID_ENTREGA_MONITORAMENTO = :id WHERE SEQUENCIAL_PEDIDO = :chave", &Tela::vSequencialPedido,
                     "Confirmação de Envio de Entrega Concluído", [](Tela &t) { return Tela::TextoReal(t.vSequencialPedido); },
                     "Atenção! Falha no Envio de Entrega - ", kVerique, "Envio de Entrega Pendente"});
}

// The invoice row of the current invoice (vSequencialNota), wherever the invoice list stands.
TQuery *notaAtual(Tela &t)
{
    TQuery *q = atual(t, "Q_NotasFiscais");
    // The current row is kept when it already belongs to the invoice. This matters for an invoice
    // with two CT-e, which has two rows: a search could land on the other row and send the other
    // CT-e's data.
    if (q->IsEmpty() || numeroDe(q, "id_nota_fiscal") != t.vSequencialNota)
        q->Locate(QStringLiteral("id_nota_fiscal"), t.vSequencialNota);
    return q;
}

// The items of the current invoice still without an id, one request each; false at the first
// item that failed.
bool enviaItensPendentes(Tela &t, double api)
{
    TQuery *itens = reabreItens(t, t.vSequencialNota);
    // The position is counted anew on each pass because the operation called below works on this
    // same query and may reopen it.
    for (int i = 0; linha(itens, i); ++i) {
        const QString item = Tela::TextoReal(numeroDe(itens, "id_item_nota"));
        // Items that already have an id are passed over, so running this again after an
        // interruption sends just the rest.
        if (!textoDe(itens, "id_integracao_monitoramento").isEmpty()) {
            t.exibirLog(QStringLiteral("Item Nota Fiscal: ") + item + QStringLiteral(" já está integrado com Ravex"), Tela::corDestaque());
            continue;
        }
        // Set before the call because enviarItensNotasFiscais finds its row, and stores the
        // returned id, by this field.
        t.vSequencialItemNota = numeroDe(itens, "id_item_nota");
        t.exibirLog(QStringLiteral("Item Nota Fiscal: ") + item, clr::clBlack);
        // enviarItensNotasFiscais answers true when Ravex refuses an item and false when an
        // exception occurred, so a refusal lets the next item go and an exception ends the loop.
        if (!t.Operacao(QStringLiteral("enviarItensNotasFiscais"), api, QStringLiteral("enviarItensNotasFiscais")))
            return false;
    }
    return true;
}

// Sends the invoice in vSequencialNota and then its items. Unlike bandeira, it treats a refusal as
// an exception: the result is false, with a log row marked pending, and vErro is not changed.
bool enviarNotasFiscais(Tela &t, double api, const QString &nome)
{
    RecursoOuAborta(t, api, nome);
    Chamada c;
    try {
        // Places the selection on the invoice first; the body and both ids of the address are then
        // read from that one row.
        TQuery *nota = notaAtual(t);
        c.corpo = CorpoNotaFiscal(t);
        // Under the delivery of the invoice's own order.
        c.endereco = endereco(t, {{":id_viagem_monitoramento", textoDe(nota, "id_viagem_monitoramento")},
                                  {":id_entrega_monitoramento", textoDe(nota, "numeropedido")}});
        const RespostaMonitoramento r = EnviaMonitoramento(t, QStringLiteral("POST"), c.endereco, c.corpo.toUtf8(), c.lida);
        if (!aceito(r))
            throw Exception(r.texto);
        t.vStatusCode = 200;
        // The id has to be stored before any item goes out, since it forms part of each item's
        // address.
        grava(QStringLiteral("UPDATE NOVRA_NFE.NOTA_FISCAL SET ID_INTEGRACAO_MONITORAMENTO = :id WHERE ID_NOTA_FISCAL = :chave"),
              Tela::getCamposJsonString(r.texto, QStringLiteral("data")), t.vSequencialNota);
        t.exibirLog(QStringLiteral("Nota Fiscal enviada com sucesso"), Tela::corSucesso);
        t.GravaLogIntegracao(nome, 0, QStringLiteral("Confirmação de Envio de Nota Fiscal Concluído"), r.texto, c.corpo, Tela::TextoReal(t.vSequencialNota),
                             r.status, api);
    } catch (const Exception &e) {
        return falha(t, api, nome, c, e, "Atenção! Falha no Envio de Notas Fiscais - ", kVerique, "Envio de Notas Fiscais Pendente");
    }
    // The invoice's items go at once, under the id just stored; one that fails ends them here.
    reabreTres(t);
    t.exibirLog(QStringLiteral("Enviando Itens da Nota Fiscal"), clr::clBlack);
    // The outcome is not passed on, because the invoice itself is already accepted and stored.
    // Items left without an id are picked up by the next run of the sequence, which finds the
    // invoice integrated and checks its items.
    enviaItensPendentes(t, api);
    return true;
}

// Sends the item in vSequencialItemNota, which belongs to the invoice in vSequencialNota; both
// fields must be set beforehand.
bool enviarItensNotasFiscais(Tela &t, double api, const QString &nome)
{
    RecursoOuAborta(t, api, nome);
    Chamada c;
    try {
        TQuery *nota = notaAtual(t);
        TQuery *itens = sel(t, "Q_ItensNotasFiscais");
        // When enviaItensPendentes calls, the selection already stands on the item and is used as
        // it is. For a call from elsewhere, or one left on another invoice, it is reopened and the
        // item looked up.
        if (!itens->Active() || itens->IsEmpty() || numeroDe(itens, "id_item_nota") != t.vSequencialItemNota) {
            reabreItens(t, t.vSequencialNota);
            itens->Locate(QStringLiteral("id_item_nota"), t.vSequencialItemNota);
        }
        c.corpo = CorpoItemNotaFiscal(t);
        // The item goes under three ids: trip, delivery and invoice. They come from the invoice
        // row, which must have been read after the invoice's id was stored; this is why
        // enviarNotasFiscais reopens the selections before sending items.
        c.endereco = endereco(t, {{":id_viagem_monitoramento", textoDe(nota, "id_viagem_monitoramento")},
                                  {":id_entrega_monitoramento", textoDe(nota, "numeropedido")},
                                  {":id_integracao_monitoramento_nota", textoDe(nota, "id_monitoramento_nota")}});
        const RespostaMonitoramento r = EnviaMonitoramento(t, QStringLiteral("POST"), c.endereco, c.corpo.toUtf8(), c.lida);
        // A refused item is shown in red but not raised as a failure: nothing is stored, so it
        // stays pending for a later run, and the remaining items still get their turn.
        if (!aceito(r)) {
            t.exibirLog(r.texto, clr::clRed);
            return true;
        }
        t.vStatusCode = 200;
        // Storing the id is what makes enviaItensPendentes pass over this item from now on.
        grava(QStringLiteral("UPDATE NOVRA_NFE.ITEM_NOTA SET ID_INTEGRACAO_MONITORAMENTO = :id WHERE ID_ITEM_NOTA = :chave"),
              Tela::getCamposJsonString(r.texto, QStringLiteral("data")), t.vSequencialItemNota);
        t.exibirLog(QStringLiteral("Itens da Nota Fiscal enviado com sucesso..."), Tela::corSucesso);
        t.GravaLogIntegracao(nome, 0, QStringLiteral("Envio Itens da Nota Fiscal Concluído"), r.texto, c.corpo, Tela::TextoReal(t.vSequencialItemNota),
                             r.status, api);
        return true;
    } catch (const Exception &e) {
        return falha(t, api, nome, c, e, "Atenção! Falha no Envio de Itens da Nota Fiscal - ", kVerique, "Envio de Itens da Nota Fiscal Pendente");
    }
}

bool cancelarViagemFaturada(Tela &t, double api, const QString &nome)
{
    t.exibirLog(QStringLiteral("Cancelando Viagem Faturada"), clr::clBlack);
    // Outside the try, so an abort here does not go through the failure path and leaves no
    // "Pendente" row from this operation.
    RecursoOuAborta(t, api, nome);
    Chamada c;
    c.corpo = QStringLiteral(R"({"motivoId":20020})");
    try {
        // The trip id as stored: a transshipment has no billed-trip row but may hold one.
        auto q = NovaConsulta(QStringLiteral("SELECT ID_VIAGEM_MONITORAMENTO FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :r"));
        q->ParamByName(QStringLiteral("r"))->SetAsFloat(t.vSequencialRomaneio);
        q->Open();
        // A missing load list or a null id becomes "0", the same value the billed-trip selection
        // gives for a trip that was not sent.
        const QString viagem = q->IsEmpty() || q->Fields(0)->IsNull() ? QStringLiteral("0") : q->Fields(0)->AsString();
        c.endereco = endereco(t, {{":id_viagem_monitoramento", viagem}});
        const RespostaMonitoramento r = EnviaMonitoramento(t, QStringLiteral("PUT"), c.endereco, c.corpo.toUtf8(), c.lida);
        if (!aceito(r)) {
            // Refusals are split in two. An answer that says "success": false is Ravex's own
            // decision: its text is shown, true is returned and the stored ids stay. An answer
            // without that value, such as an error page, is raised and logged as a failure.
            if (Tela::getCamposJsonString(r.texto, QStringLiteral("success")) != QLatin1String("false"))
                throw Exception(r.texto);
            t.exibirLog(r.texto, clr::clRed);
            return true;
        }
        t.vStatusCode = 200;
        {
            // Every id of the load list in one go, also of the rows never sent.
            UnidadeTrabalho unidade(DataModule_Library->Database1, QStringLiteral("cancela_ravex"));
            // The four statements share one unit of work, confirmed after the last of them, so the
            // load list is not left with some ids cleared and others kept. Items and invoices are
            // found through NOTA_SAIDA, and none of the updates changes a column by which another
            // one selects, so the order does not affect which rows are found.
            for (const char *sql : {"UPDATE NOVRA_NFE.ITEM_NOTA SET ID_INTEGRACAO_MONITORAMENTO = NULL\n"
                                    " WHERE ID_NOTA_FISCAL IN (SELECT NS.ID_NOTA_FISCAL FROM NOVRA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_ROMANEIO = :r)",
                                    "UPDATE NOVRA_NFE.NOTA_FISCAL SET ID_INTEGRACAO_MONITORAMENTO = NULL\n"
                                    " WHERE ID_NOTA_FISCAL IN (SELECT NS.ID_NOTA_FISCAL FROM NOVRA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_ROMANEIO = :r)",
                                    "UPDATE NOVRA_VEN.PEDIDO SET ID_ENTREGA_MONITORAMENTO = NULL WHERE SEQUENCIAL_ROMANEIO = :r",
                                    "UPDATE NOVRA_VEN.ROMANEIO SET ID_VIAGEM_MONITORAMENTO = NULL WHERE SEQUENCIAL_ROMANEIO = :r"}) {
                auto u = NovaConsulta(QString::fromLatin1(sql));
                u->ParamByName(QStringLiteral("r"))->SetAsFloat(t.vSequencialRomaneio);
                u->ExecSQL();
            }
            unidade.confirma();
        }
        // The open selections still hold the old ids and atual would go on handing them out. Once
        // reread, the trip's id is "0" again and the next sequence sends everything anew.
        reabreTres(t);
        t.exibirLog(QStringLiteral("Viagem Faturada cancelada com sucesso"), Tela::corSucesso);
        t.GravaLogIntegracao(nome, 0, QStringLiteral("Cancelamento Viagem Faturada Concluído"), r.texto, c.corpo, QString(), r.status, api);
        return true;
    } catch (const Exception &e) {
        return falha(t, api, nome, c, e, "Atenção! Falha no Cancelamento da Viagem Faturada - ", kVerique, "Cancelamento da Viagem Faturada Pendente");
    }
}

// --- the send sequence ----------------------------------------------------------------------------

bool SequenciaViagemFaturada(Tela &t, double api, const QString &)
{
    // Checks the flag before calling, so no step starts once vErro is set. The same name serves as
    // the operation's key and as the name passed along with it.
    auto passo = [&](const char *nome) { return !t.vErro && t.Operacao(QString::fromLatin1(nome), api, QString::fromLatin1(nome)); };
    // Reopened rather than taken through atual, since the selection may still be open for another
    // load list.
    TQuery *viagem = ReabreSelecao(t, sel(t, "Q_ViagemFaturada"));
    if (viagem->IsEmpty()) {
        // A transshipment or a load list with a returned invoice is no billed trip: nothing goes.
        t.exibirLog(QStringLiteral("Romaneio ") + Tela::TextoReal(t.vSequencialRomaneio)
                        + QStringLiteral(" não gera viagem faturada (transbordo de carga, nota fiscal devolvida ou romaneio cancelado); nada foi "
                                         "enviado ao Ravex"),
                    clr::clRed);
        t.vErro = true;
        return false;
    }
    // "Not found" passes this check, as it neither sets vErro nor returns false; a failed request
    // ends the sequence here. Whether the trip is sent depends on the stored id tested next, not
    // on the look-up's answer.
    if (!passo("localizarViagemFaturadaIdentificador"))
        return false;
    // "0" is the selection's replacement for a null id, so it means that no trip has been stored
    // for this load list.
    if (textoDe(viagem, "id_monitoramento") == QLatin1String("0")) {
        if (!passo("enviarViagemFaturada"))
            return false;
    } else {
        t.exibirLog(QStringLiteral("Viagem já está integrado com Ravex"), Tela::corDestaque());
    }
    // A refused trip returns true from its operation but sets vErro. Stopping here keeps
    // deliveries from being addressed to a trip that has no id.
    if (t.vErro)
        return true;
    // Under this name the openQuerys operation reopens the three selections. The deliveries need
    // it: their addresses contain the trip id that may just have been stored, and the rows read
    // earlier still say "0".
    t.openQuerys(QStringLiteral("MonitoramentoRavex"));
    TQuery *entregas = sel(t, "Q_Entregas");
    for (int i = 0; linha(entregas, i); ++i) {
        // Set from the row before any call, because enviarEntrega stores the returned id under
        // this order.
        t.vSequencialPedido = numeroDe(entregas, "sequencial_pedido");
        const QString pedido = Tela::TextoReal(t.vSequencialPedido);
        t.exibirLog(QStringLiteral("Localizando Entrega: ") + pedido, clr::clBlack);
        if (!t.Operacao(QStringLiteral("localizarEntrega"), api, QStringLiteral("localizarEntrega")))
            return false;
        // Returns to the i-th row in case the look-up moved the selection, since the check below
        // and the delivery's body both read the current row.
        linha(entregas, i);
        t.exibirLog(QStringLiteral("Enviando Entrega"), clr::clBlack);
        // An order that has an id is not sent twice. After a refused delivery vErro stays set, so
        // the remaining orders are still looked up but no more are sent.
        if (!textoDe(entregas, "id_entrega_monitoramento").isEmpty() || t.vErro) {
            t.exibirLog(t.vSequencialPedido == 0 ? QStringLiteral("Entrega já está integrado com Ravex")
                                                 : QStringLiteral("Entrega do pedido: ") + pedido + QStringLiteral(" já está integrado com Ravex"),
                        Tela::corDestaque());
            continue;
        }
        t.exibirLog(QStringLiteral("Entrega do pedido: ") + pedido, clr::clBlack);
        // The two names differ: enviarEntrega is the key in the registry, enviarEntregas the name
        // passed along. Making them equal would change the latter.
        if (!t.Operacao(QStringLiteral("enviarEntrega"), api, QStringLiteral("enviarEntregas")))
            return false;
    }
    // An invoice is addressed under its order's delivery, so none goes out after a delivery was
    // refused.
    if (t.vErro)
        return true;
    // The invoice rows carry the delivery id of their order in numeropedido. Rows read before the
    // deliveries were sent would still have it empty, so they are read again here.
    reabreTres(t);
    t.exibirLog(QStringLiteral("Enviando Notas Fiscais"), clr::clBlack);
    TQuery *notas = sel(t, "Q_NotasFiscais");
    for (int i = 0; linha(notas, i); ++i) {
        const QString texto = QStringLiteral("Nota Fiscal Documento: ") + textoDe(notas, "numero") + QStringLiteral(" Série: ") + textoDe(notas, "serie");
        // Both branches below depend on this field: the send finds its invoice by it and the item
        // check opens the items with it.
        t.vSequencialNota = numeroDe(notas, "id_nota_fiscal");
        // An invoice covered by two CT-e fills two rows. The first sends it and the selections are
        // reopened, so the second row already shows the id and goes to the branch for integrated
        // invoices, which looks for items still pending.
        if (textoDe(notas, "id_monitoramento_nota").isEmpty()) {
            t.exibirLog(texto, clr::clBlack);
            if (!t.Operacao(QStringLiteral("enviarNotasFiscais"), api, QStringLiteral("enviarNotasFiscais")))
                return false;
            continue;
        }
        t.exibirLog(texto + QStringLiteral(" já está integrado com Ravex"), Tela::corDestaque());
        t.exibirLog(QStringLiteral("Verificando Itens Pendentes de Nota Fiscal Integrada"), clr::clBlack);
        // Completes an invoice whose items were interrupted in an earlier run. If every item has
        // an id, this sends nothing and merely reports them.
        if (!enviaItensPendentes(t, api))
            return false;
    }
    t.exibirLog(QStringLiteral("Notas Fiscal Concluída"), Tela::corSucesso);
    return true;
}

// Reopens the selections that belong to the named process. A name not listed here opens nothing
// and still returns true.
bool openQuerys(Tela &t, double, const QString &processo)
{
    if (processo == QLatin1String("MonitoramentoRavex"))
        reabreTres(t);
    else if (processo == QLatin1String("EnviaPedidoRavex"))
        ReabrePedidoRavex(t);
    return true;
}

// Runs during program start. The keys must match the names that the send sequence and
// enviaItensPendentes pass to Operacao, since they reach the functions by these strings and not by
// a direct call.
const bool registrados = [] {
    auto &r = OperacoesMonitoramentoRegistradas();
    r.insert(QStringLiteral("localizarViagemFaturadaIdentificador"), localizarViagemFaturadaIdentificador);
    r.insert(QStringLiteral("enviarViagemFaturada"), enviarViagemFaturada);
    r.insert(QStringLiteral("localizarEntrega"), localizarEntrega);
    r.insert(QStringLiteral("enviarEntrega"), enviarEntrega);
    r.insert(QStringLiteral("enviarNotasFiscais"), enviarNotasFiscais);
    r.insert(QStringLiteral("enviarItensNotasFiscais"), enviarItensNotasFiscais);
    r.insert(QStringLiteral("cancelarViagemFaturada"), cancelarViagemFaturada);
    r.insert(QStringLiteral("SequenciaViagemFaturada"), SequenciaViagemFaturada);
    r.insert(QStringLiteral("openQuerys"), openQuerys);
    return true;
}();

}  // namespace

// --- the bodies -----------------------------------------------------------------------------------

QString CorpoViagemFaturada(TF_IntegracaoMonitoramentoViagens &t)
{
    TQuery *v = atual(t, "Q_ViagemFaturada");
    // Column values are added as JSON text, numbers included: a weight of 12.5 goes out as "12.5"
    // in quotes, and a null column as an empty string.
    auto c = [&](const char *coluna) { return TextoCampo(v, coluna); };
    Json o;
    o.add("identificador", c("identificador"));
    // The server's time is read once, so both estimates rest on the same instant: a start at 08:30
    // gives an end at 08:30 on the next day.
    const QDateTime agora = DataHoraServidor();
    o.add("estimativaInicio", dataZ(agora));
    o.add("estimativaFim", dataZ(agora.addDays(1)));
    o.add("temperaturaMinima", c("temperaturaminima"));
    o.add("temperaturaMaxima", c("temperaturamaxima"));
    o.add("produto", QString());
    o.add("observacoes", QString());
    o.add("tipo", c("tipo"));
    o.add("pesoBrutoTotal", c("pesobrutototal"));
    o.add("pesoLiquidoTotal", c("pesoliquidototal"));
    o.add("valor", c("valor"));
    o.add("numeroOrdemCarregamento", QString());
    o.add("kmEstimado", c("kmestimado"));
    o.add("quantidadeCaixas", c("quantidadecaixas"));
    // Flags are literals and go out without quotes, unlike the column values around them.
    o.add("possuiOrdemEspecial", Json::logico(false));
    o.add("divisaoEmpresarial", c("divisaoempresarial"));
    o.add("computarIndicador", Json::logico(true));
    o.add("origemId", c("origemid"));
    o.add("destinoId", c("destinoid"));
    o.add("tabelaFreteId", c("tabelafreteid"));
    o.add("motoristaId", c("motoristaid"));
    o.add("embarcadorId", c("id_embarcador_ravex"));
    o.add("unidadeId", c("unidadeid"));
    o.add("cooperativaId", c("cooperativaid"));
    o.add("transportadoraId", c("transportadoraid"));
    o.add("veiculoId", c("veiculoid"));
    o.add("viagemPlanejadaId", c("viagemplanejadaid"));
    o.add("projetoId", c("projetoid"));
    return o.escreve(false);
}

QString CorpoEntrega(TF_IntegracaoMonitoramentoViagens &t)
{
    // Describes the order on which Q_Entregas stands. If the selection was closed, atual opens it
    // and the body is that of the first delivery.
    TQuery *e = atual(t, "Q_Entregas");
    auto c = [&](const char *coluna) { return TextoCampo(e, coluna); };
    Json o;
    o.add("sequencia", c("sequencia"));
    o.add("quantidadeEstimadaNotasFiscais", c("quantidadeestimadanotasfiscais"));
    o.add("latitude", c("latitude"));
    o.add("longitude", c("longitude"));
    // The key is sent with a bare null instead of being left out.
    o.add("dataEstimadaInicioEntrega", Json::nulo());
    o.add("dataEstimadaFimEntrega", Json::nulo());
    o.add("pesoBruto", c("peso_bruto"));
    o.add("pesoLiquido", c("peso_liquido"));
    // An unquoted 0, written as a constant and not read from the selection's column of the same
    // name.
    o.add("cubagem", Json::literal(QStringLiteral("0")));
    o.add("tipoCliente", c("tipocliente"));
    o.add("cidade", c("cidade"));
    o.add("bairro", c("bairro"));
    o.add("pontoReferenciaId", c("pontoreferenciaid"));
    o.add("agendamentoDataHora", Json::nulo());
    return o.escreve(false);
}

QString CorpoNotaFiscal(TF_IntegracaoMonitoramentoViagens &t)
{
    // The row is chosen by vSequencialNota, so that field must be set before the body is built.
    TQuery *n = notaAtual(t);
    auto c = [&](const char *coluna) { return TextoCampo(n, coluna); };
    const Json zero = Json::literal(QStringLiteral("0"));
    Json o;
    o.add("sequencia", c("sequencia"));
    o.add("numero", c("numero"));
    o.add("serie", c("serie"));
    o.add("tipoOperacao", c("tipoocorrencia"));
    o.add("estimativaInicio", Json::nulo());
    o.add("estimativaFim", Json::nulo());
    o.add("pesoBruto", c("pesobruto"));
    o.add("pesoLiquido", c("pesoliquido"));
    o.add("cubagem", zero);
    o.add("valor", c("valor"));
    o.add("quantidadeCaixas", c("quantidadecaixas"));
    o.add("observacoes", Json::nulo());
    o.add("numeroOrdem", Json::nulo());
    o.add("ordemEspecial", Json::logico(false));
    // Without a CT-e the three keys are left out altogether. The test has to be on the number,
    // because the selection turns a missing value into 0 and valorcte is therefore not empty.
    if (!c("numerocte").isEmpty()) {
        o.add("numeroCte", c("numerocte"));
        // Read as a date-time rather than through TextoCampo, so that it gets the same "Z" format
        // as the trip's dates.
        o.add("dataEmissaoCte", dataZ(n->FieldByName(QStringLiteral("dataemissaocte"))->AsDateTime()));
        o.add("valorCte", c("valorcte"));
    }
    // The alias is spelled this way in the selection too. TextoCampo gives empty text for a column
    // it does not find, so changing one spelling alone would send an empty sender without raising
    // an error.
    o.add("remetenteId", c("remetendeid"));
    o.add("quantidadeEstimadaItens", c("quantidadeestimadaitens"));
    o.add("gerenteId", zero);
    o.add("supervisorId", zero);
    o.add("vendedorId", zero);
    // Despite its name the column holds the id Ravex gave to the order's delivery, the same value
    // used in the invoice's address.
    o.add("numeroPedido", c("numeropedido"));
    return o.escreve(false);
}

QString CorpoItemNotaFiscal(TF_IntegracaoMonitoramentoViagens &t)
{
    // Taken with sel, not atual, because this selection cannot be opened from the load list alone.
    // It must already stand on the item, as enviarItensNotasFiscais arranges; on a closed
    // selection the column values would be empty texts.
    TQuery *i = sel(t, "Q_ItensNotasFiscais");
    auto c = [&](const char *coluna) { return TextoCampo(i, coluna); };
    Json o;
    o.add("sequencia", c("sequencia"));
    o.add("referenciaItem", c("referenciaitem"));
    o.add("descricaoItem", c("descricaoitem"));
    o.add("unidade", c("unidade"));
    o.add("valorUnitario", c("valorunitario"));
    o.add("quantidade", c("quantidade"));
    o.add("pesoBruto", c("pesobruto"));
    o.add("pesoLiquido", c("pesoliquido"));
    // The selection numbers sequencia and prioridade by the same order, so an invoice's third item
    // carries "3" in both.
    o.add("prioridade", c("prioridade"));
    o.add("validoAte", Json::nulo());
    o.add("dataFabricacao", Json::nulo());
    o.add("produtoId", c("produtoid"));
    return o.escreve(false);
}
