/*
 * Collects one stock reclassification from the database, wraps it as a JSON message and posts it
 * to the integration API. Post_Reclassificacao first asks the connection whether the resource is
 * enabled, then opens the document query and the item query with the same id and kind, nests the
 * items in the document and returns the outcome as text. "OK" also covers the cases with nothing
 * to send. EnviaReclassificacaoWebHooks wraps this for callers that want an exception: it creates
 * the global instance, runs one post, releases the instance and raises on any other text.
 */
#include "framework/U_Reclassificacao.h"

#include "db/DatabaseError.h"
#include "framework/U_Conexao.h"
#include "net/Json.h"
#include "sys/FormatSettings.h"

#include <QJsonArray>
#include <QJsonObject>

TReclassificacao *Reclassificacao = nullptr;

namespace {

// This pair is used both to ask whether the resource is enabled and to find the service name, so
// the two lookups stay in step.
const QString kApi = QStringLiteral("BrelvanaWebhooks");
const QString kRecurso = QStringLiteral("Reclassificacao");

// One branch per kind; :tipo picks the branch.
const QStringList kDocumento = {
    QStringLiteral("select t.codigo_empresa \"codigo_empresa\", t.data_producao \"data\", 'OP' || to_char(t.id_tabela_pcp) \"documento\""),
    QStringLiteral("  from NOVRA_PCP.TABELA_PCP t"),
    QStringLiteral(" where :tipo = 'OP' and t.id_tabela_pcp = :id_reclassificacao and t.operacao = 'C'"),
    QStringLiteral("   and exists (select 1 from NOVRA_PCP.ORDEM_PRODUCAO o where o.id_tabela_pcp = t.id_tabela_pcp)"),
    QStringLiteral("union all"),
    QStringLiteral("select n.codigo_empresa, n.data_entrada, 'NE' || to_char(n.sequencial_nota_entrada)"),
    QStringLiteral("  from NOVRA_MAT.NOTA_ENTRADA n"),
    QStringLiteral(" where :tipo = 'NF' and n.sequencial_nota_entrada = :id_reclassificacao"),
    QStringLiteral("   and exists (select 1 from NOVRA_VEN.RECEPCAO_PRODUTO rp where rp.sequencial_nota_entrada = n.sequencial_nota_entrada)"),
    QStringLiteral("union all"),
    QStringLiteral("select r.codigo_empresa, r.data, 'ROM' || to_char(r.sequencial_romaneio)"),
    QStringLiteral("  from NOVRA_VEN.ROMANEIO r"),
    QStringLiteral(" where :tipo = 'FAT' and r.sequencial_romaneio = :id_reclassificacao"),
    QStringLiteral("   and exists (select 1 from NOVRA_VEN.PEDIDO pe where pe.sequencial_romaneio = r.sequencial_romaneio)"),
    QStringLiteral("union all"),
    QStringLiteral("select t.codigo_empresa, t.data_producao, 'EP' || to_char(t.id_tabela_pcp)"),
    QStringLiteral("  from NOVRA_PCP.TABELA_PCP t"),
    QStringLiteral(" where :tipo = 'EP' and t.id_tabela_pcp = :id_reclassificacao"),
    QStringLiteral("   and exists (select 1 from NOVRA_PCP.ORDEM_PRODUCAO o"),
    QStringLiteral("                 join NOVRA_PCP.PESAGEM_DESOSSA pd on pd.id_ordem_producao = o.id_ordem_producao"),
    QStringLiteral("                where o.id_tabela_pcp = t.id_tabela_pcp)"),
};

// Four branches, of which :tipo lets one return rows. A union matches columns by position, so each
// branch must keep the order of the first, whose quoted aliases name the result. The outer filter
// drops rows whose origin and destination product are equal, because nothing is reclassified
// there. In the incoming note branch a positive composition quantity counts per received row: 4
// over three rows gives 12. With none, form 'L' counts the row's own quantity, or 1 if that is
// null, and other forms count 1.
const QStringList kItens = {
    QStringLiteral("select \"codigo_produto_origem\", \"codigo_almoxarifado_origem\", \"id_endereco_origem\","),
    QStringLiteral("       \"codigo_produto_destino\", \"codigo_almoxarifado_destino\", \"id_endereco_destino\", \"quantidade\", \"peso\""),
    QStringLiteral("  from ("),
    // Conversion: the product each order consumes into the products of its entry batches.
    QStringLiteral("select po.codigo_produto \"codigo_produto_origem\", l.codigo_almoxarifado \"codigo_almoxarifado_origem\","),
    QStringLiteral("       null \"id_endereco_origem\", pd.codigo_produto \"codigo_produto_destino\","),
    QStringLiteral("       l.codigo_almoxarifado \"codigo_almoxarifado_destino\", null \"id_endereco_destino\","),
    QStringLiteral("       count(*) \"quantidade\", sum(l.peso) \"peso\""),
    QStringLiteral("  from NOVRA_PCP.TABELA_PCP t"),
    QStringLiteral("  join NOVRA_PCP.ORDEM_PRODUCAO o on o.id_tabela_pcp = t.id_tabela_pcp"),
    QStringLiteral("  join NOVRA_PCP.ITEM_TABELA_PCP i on i.id_ordem_producao = o.id_ordem_producao"),
    QStringLiteral("  join NOVRA_PCP.LOTE_ENTRADA l on l.id_item_tabela_pcp = i.id_item_tabela_pcp"),
    QStringLiteral("  join NOVRA_VEN.PRODUTO po on po.sequencial_produto = o.sequencial_produto"),
    QStringLiteral("  join NOVRA_VEN.PRODUTO pd on pd.sequencial_produto = l.sequencial_produto"),
    QStringLiteral(" where :tipo = 'OP' and t.id_tabela_pcp = :id_reclassificacao and t.operacao = 'C'"),
    QStringLiteral(" group by po.codigo_produto, pd.codigo_produto, l.codigo_almoxarifado"),
    QStringLiteral("union all"),
    // Incoming note: the note's composed material into the materials of the received products.
    QStringLiteral("select mo.codigo_material, ir.codigo_almoxarifado, null, md.codigo_material, ir.codigo_almoxarifado, null,"),
    QStringLiteral("       sum(case when nvl(c.quantidade, 0) > 0 then c.quantidade"),
    QStringLiteral("                when p.forma_movimentacao = 'L' then nvl(ir.quantidade, 1) else 1 end),"),
    QStringLiteral("       sum(ir.peso)"),
    QStringLiteral("  from NOVRA_MAT.NOTA_ENTRADA n"),
    QStringLiteral("  join NOVRA_MAT.ITEM_ENTRADA it on it.sequencial_nota_entrada = n.sequencial_nota_entrada"),
    QStringLiteral("  join NOVRA_MAT.MATERIAL mo on mo.codigo_material = it.codigo_material"),
    QStringLiteral("  join NOVRA_VEN.RECEPCAO_PRODUTO rp on rp.sequencial_nota_entrada = n.sequencial_nota_entrada"),
    QStringLiteral("  join NOVRA_VEN.ITEM_RECEPCAO_PRODUTO ir on ir.id_recepcao_produto = rp.id_recepcao_produto"),
    QStringLiteral("  join NOVRA_VEN.PRODUTO p on p.sequencial_produto = ir.sequencial_produto"),
    QStringLiteral("  join NOVRA_MAT.MATERIAL md on md.id_material = p.id_material"),
    QStringLiteral("  join NOVRA_MAT.COMPOSICAO_MATERIAL c on c.id_material = mo.id_material and c.id_material_componente = md.id_material"),
    QStringLiteral(" where :tipo = 'NF' and n.sequencial_nota_entrada = :id_reclassificacao"),
    QStringLiteral(" group by mo.codigo_material, md.codigo_material, ir.codigo_almoxarifado"),
    QStringLiteral("union all"),
    // Billing: the shipped boxes' product into the product of the entry account the item draws on.
    QStringLiteral("select pl.codigo_produto, ip.codigo_almoxarifado, null, pc.codigo_produto, ip.codigo_almoxarifado, null,"),
    QStringLiteral("       count(*), sum(ipl.peso)"),
    QStringLiteral("  from NOVRA_VEN.ROMANEIO r"),
    QStringLiteral("  join NOVRA_VEN.PEDIDO pe on pe.sequencial_romaneio = r.sequencial_romaneio"),
    QStringLiteral("  join NOVRA_VEN.ITEM_PEDIDO ip on ip.sequencial_pedido = pe.sequencial_pedido"),
    QStringLiteral("  join NOVRA_VEN.CONTA_CORRENTE_PRODUTO cc on cc.seq_conta_corrente_produto = ip.seq_conta_corrente_entrada"),
    QStringLiteral("  join NOVRA_VEN.PRODUTO pc on pc.sequencial_produto = cc.sequencial_produto"),
    QStringLiteral("  join NOVRA_VEN.ITEM_PEDIDO_LOTE ipl on ipl.sequencial_item_pedido = ip.sequencial_item_pedido"),
    QStringLiteral("  join NOVRA_VEN.PRODUTO pl on pl.sequencial_produto = ipl.sequencial_produto"),
    QStringLiteral(" where :tipo = 'FAT' and r.sequencial_romaneio = :id_reclassificacao"),
    QStringLiteral(" group by pl.codigo_produto, pc.codigo_produto, ip.codigo_almoxarifado"),
    QStringLiteral("union all"),
    // Deboning: the components a weighing consumed into the weighed product.
    QStringLiteral("select mc.codigo_material, m.codigo_almoxarifado, null, p.codigo_produto, m.codigo_almoxarifado, null,"),
    QStringLiteral("       count(*), sum(m.peso)"),
    QStringLiteral("  from NOVRA_PCP.TABELA_PCP t"),
    QStringLiteral("  join NOVRA_PCP.ORDEM_PRODUCAO o on o.id_tabela_pcp = t.id_tabela_pcp"),
    QStringLiteral("  join NOVRA_PCP.PESAGEM_DESOSSA pd on pd.id_ordem_producao = o.id_ordem_producao"),
    QStringLiteral("  join NOVRA_VEN.PRODUTO p on p.sequencial_produto = pd.sequencial_produto"),
    QStringLiteral("  join NOVRA_MAT.MOVIMENTO_ESTOQUE m on m.id_pesagem_desossa = pd.id_pesagem_desossa"),
    QStringLiteral("       and m.classificacao = 'R' and m.operacao = 'S'"),
    QStringLiteral("  join NOVRA_MAT.MATERIAL mc on mc.id_material = m.id_material"),
    QStringLiteral("  join NOVRA_MAT.COMPOSICAO_MATERIAL c on c.id_material = p.id_material and c.id_material_componente = mc.id_material"),
    QStringLiteral(" where :tipo = 'EP' and t.id_tabela_pcp = :id_reclassificacao"),
    QStringLiteral(" group by mc.codigo_material, p.codigo_produto, m.codigo_almoxarifado"),
    QStringLiteral(") itens"),
    QStringLiteral(" where \"codigo_produto_origem\" <> \"codigo_produto_destino\""),
    QStringLiteral(" order by \"codigo_produto_origem\", \"codigo_produto_destino\""),
};

// Exception carries its message as a QString, which is taken as it is. Other standard exceptions
// offer only bytes, read in the local encoding. The cast works on a pointer, so a mismatch gives
// null instead of throwing.
QString mensagemDe(const std::exception &e)
{
    if (auto *ex = dynamic_cast<const Exception *>(&e))
        return ex->Message();
    return QString::fromLocal8Bit(e.what());
}

}  // namespace

TReclassificacao::TReclassificacao(QObject *owner) : TComponent(owner)
{
    SetName(QStringLiteral("Reclassificacao"));
    TDocReclassificacao = new TQuery(this);
    TDocReclassificacao->SetName(QStringLiteral("TReclassificacao"));
    TDocReclassificacao->SetDatabaseName(QStringLiteral("Data_Base"));
    // The exists clauses restrict the document to records that have the related rows, such as a
    // production table with orders. A kind outside the four matches no branch and yields an empty
    // result.
    TDocReclassificacao->SQL.Assign(kDocumento);
    TItemReclassificacao = new TQuery(this);
    TItemReclassificacao->SetName(QStringLiteral("TItemReclassificacao"));
    TItemReclassificacao->SetDatabaseName(QStringLiteral("Data_Base"));
    // Rows are summed per origin, destination and warehouse. Three entry batches of 20, 21 and 19
    // with the same products and warehouse become one item with quantity 3 and weight 60. The
    // address columns are null in all four branches.
    TItemReclassificacao->SQL.Assign(kItens);
}

QString TReclassificacao::Post_Reclassificacao(const QString &idReclassificacao, const QString &operacao, const QString &tipo,
                                               const QString &modoRetorno)
{
    // Created before the try block, so a failure here or in the check below reaches the caller as
    // an exception instead of a returned message. EnviaReclassificacaoWebHooks catches it and adds
    // its own prefix.
    TConexao conexao;
    QJsonObject mensagem;
    // A disabled resource counts as success: no query is run and nothing is sent, so the caller's
    // work goes on undisturbed.
    if (!conexao.RecursoHabilitado(kApi, kRecurso))
        return QStringLiteral("OK");
    try {
        double id = 0;
        // Text that is not a number becomes id 0. Unless a record has that key, the document query
        // is then empty and the result is "OK", not an error.
        if (!sys::strToFloat(idReclassificacao.trimmed(), id))
            id = 0;
        // The query is closed before its parameters change, so Open runs it again with the new
        // values when the object is used for more than one post.
        TDocReclassificacao->Close();
        TDocReclassificacao->ParamByName(QStringLiteral("id_reclassificacao"))->SetAsFloat(id);
        TDocReclassificacao->ParamByName(QStringLiteral("tipo"))->SetAsString(tipo);
        TDocReclassificacao->Open();
        // No document means there is nothing to report, for example when a production table has an
        // operation other than 'C' under kind 'OP'. This is deliberately different from the item
        // check below.
        if (TDocReclassificacao->IsEmpty())
            return QStringLiteral("OK");

        TItemReclassificacao->Close();
        TItemReclassificacao->ParamByName(QStringLiteral("id_reclassificacao"))->SetAsFloat(id);
        TItemReclassificacao->ParamByName(QStringLiteral("tipo"))->SetAsString(tipo);
        TItemReclassificacao->Open();
        // A document without items is an error. It also arises when the outer filter removed every
        // row because origin and destination were equal. The exception is caught at the end of
        // this method, so the caller receives its text as the result.
        if (TItemReclassificacao->IsEmpty())
            throw Exception(QStringLiteral("Não foi encontrado o item para a Reclassificacao informada: ") + idReclassificacao);

        // The document row becomes the object under "dados", with the item rows as an array inside
        // it. The message has two "documento" values: the outer one is the fixed kind of message,
        // the inner one is the prefixed number, such as "OP15" for id 15 of kind 'OP'.
        QJsonObject dados = net::rowToJson(TDocReclassificacao);
        dados.insert(QStringLiteral("itens"), net::rowsToJson(TItemReclassificacao));
        mensagem.insert(QStringLiteral("documento"), QStringLiteral("Reclassificacao"));
        mensagem.insert(QStringLiteral("operacao"), TConexao::RetornaOperacao(operacao));
        mensagem.insert(QStringLiteral("id_integracao"), id);
        mensagem.insert(QStringLiteral("dados"), dados);

        int status = 0;
        try {
            // The message holds the translated operation and the numeric id, while the request
            // also receives the operation and id texts as they were passed in. The answer is
            // returned unchanged, so anything but "OK" counts as a failure in
            // EnviaReclassificacaoWebHooks.
            return conexao.RequestJson(kApi, QStringLiteral("I"), conexao.RetornaNomeServico(kApi, kRecurso), idReclassificacao, mensagem,
                                       status, operacao, modoRetorno);
        } catch (const std::exception &e) {
            return mensagemDe(e);
        }
    } catch (const std::exception &e) {
        return mensagemDe(e);
    }
}

// Turns the text result into an exception, so a caller needs no check of its own. A normal return
// means that the post was answered with "OK" or that there was nothing to send.
void EnviaReclassificacaoWebHooks(const QString &idReclassificacao, const QString &operacao, const QString &tipo)
{
    try {
        Reclassificacao = new TReclassificacao(nullptr);
        const QString resultado = Reclassificacao->Post_Reclassificacao(idReclassificacao, operacao, tipo, QStringLiteral("N"));
        // Released and set to null before the result is tested. The throw below lands in this
        // function's own handler, which deletes the pointer again; deleting null does nothing.
        delete Reclassificacao;
        Reclassificacao = nullptr;
        // Thrown inside the try so that a bad answer and a failed connection leave in the same
        // form. A result of "timeout" reaches the caller as the fixed prefix, a carriage return
        // and "timeout".
        if (resultado != QLatin1String("OK"))
            throw Exception(resultado);
    } catch (const std::exception &e) {
        // Covers an exception raised while the post was running, when the instance still exists.
        // If the constructor itself threw, the pointer was never assigned and keeps its earlier
        // value, which is null between posts.
        delete Reclassificacao;
        Reclassificacao = nullptr;
        throw Exception(QStringLiteral("Erro ao comunicar com o WebHooks \r") + mensagemDe(e));
    }
}
