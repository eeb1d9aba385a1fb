// The item editor's product: the checks a chosen product must pass, what it presets in the item,
// the product search, and the right to change the shipping mode.
#include "orders/U_DigitacaoPedidoDetalheProduto.h"

#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalhe_SQL.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

#include <QCoreApplication>

namespace {

QString S(const char *t) { return QString::fromUtf8(t); }

// A product's material must be among the items of the incoming note :NOTA the order returns.
const char *const kDaNotaDevolvida =
    "   AND EXISTS (SELECT 1 FROM NOVRA_MAT.ITEM_ENTRADA IE\n"
    "                WHERE IE.CODIGO_MATERIAL = PR.CODIGO_MATERIAL AND IE.SEQUENCIAL_NOTA_ENTRADA = :PD_NOTA)\n";

}  // namespace

// Remembers the product on entry. Codigo_ProdutoExit compares against it, so passing through the
// field without a change does not apply the product's presets again.
void TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoEnter(QObject *)
{
    if (item())
        Old_produto = item()->FieldByName(S("CODIGO_PRODUTO"))->AsString();
    DBEdit3->setEnabled(true);
}

// Searches products of the lines released to the agent that have a price in the current table,
// then hands the picked code to Codigo_ProdutoExit, which runs its checks as for a typed code.
void TF_DigitacaoPedidoDetalheProduto::B_ProdutoClick(QObject *)
{
    if (!B_Produto->isEnabled())
        return;
    SetActiveControl(Codigo_Produto);
    TQuery *p = pedido();
    // The EXISTS is left open on purpose: the payment condition may be added inside it, and the
    // closing parenthesis follows afterwards.
    QString sql = S("SELECT /*PRG# 271*/ substr(PR.descricao, 0, 70) \"Descrição\", PR.Codigo_Produto \"Código\"\n"
                    "  FROM NOVRA_VEN.PRODUTO PR\n"
                    " WHERE PR.SEQUENCIAL_LINHA IN (SELECT LR.SEQUENCIAL_LINHA FROM NOVRA_VEN.LINHA_REPRESENTANTE LR WHERE LR.CODIGO_REPRESENTANTE = :PD_AGENTE)\n"
                    "   AND EXISTS (SELECT 1 FROM NOVRA_VEN.ITEM_PRECO IP WHERE IP.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO AND IP.SEQUENCIAL_TABELA_PRECO = :PD_TABELA");
    QVariantMap valores{{S("PD_TABELA"), vSequencialTabelaPreco}, {S("PD_AGENTE"), p->FieldByName(S("CODIGO_REPRESENTANTE"))->Value()}};
    // With price type "CO" prices belong to a payment condition, so the product must have one for
    // the condition of this order.
    if (p->FieldByName(S("TIPO_PRECO"))->AsString() == QLatin1String("CO")) {
        sql += S(" AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = :PD_CONDICAO");
        valores[S("PD_CONDICAO")] = p->FieldByName(S("SEQUENCIAL_CONDICAO_PAGAMENTO"))->Value();
    }
    sql += S(")\n");
    if (p->FieldByName(S("NOTA_DEVOLUCAO"))->AsFloat() > 0) {
        sql += S(kDaNotaDevolvida);
        // Text and value are added together, so the statement has the note parameter just when a
        // value for it is supplied.
        valores[S("PD_NOTA")] = p->FieldByName(S("NOTA_DEVOLUCAO"))->Value();
    }
    sql += S(" GROUP BY PR.descricao, PR.Codigo_Produto ORDER BY 1");
    // The description comes first in this list, so the code to return is column 2; the other
    // searches of the editor have it in column 1.
    const QVariant v = pedido_detalhe_sql::Pesquisa(sql, valores, 2, 1, 3);
    if (v.isNull() || !v.isValid())
        return;
    item()->FieldByName(S("CODIGO_PRODUTO"))->SetValue(v);
    Codigo_ProdutoExit(Codigo_Produto);
}

// Runs the product through its checks in turn: price table, line of the agent, blocked material.
// It then sets the sequence numbers before the price lookup that needs them. A failed check ends
// the method early, so price, commission and campaign are not touched. An empty code skips the
// checks but still refreshes commission, campaign panel and shipping mode.
void TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoExit(QObject *)
{
    if (!item())
        return;
    TQuery *it = item();
    TQuery *p = pedido();
    TF_DigitacaoPedidoDetalhe *d = F_DigitacaoPedidoDetalhe;
    TF_DigitacaoPedido *l = F_DigitacaoPedido;
    const QString codigo = Codigo_Produto->Text().trimmed();
    // Closed first, so the quota of the previous product does not stay on screen when the code is
    // empty or a check fails.
    Q_Disponibilidade->Close();
    if (!codigo.isEmpty()) {
        New_produto = it->FieldByName(S("CODIGO_PRODUTO"))->AsString();
        const QVariant nota = p->FieldByName(S("NOTA_DEVOLUCAO"))->Value();
        const bool devolve = !nota.isNull() && nota.toDouble() > 0;
        {
            // NVL is needed because Oracle treats an empty string as null, and null <> 'CO' is not
            // true; without it an order with no price type would wrongly have to match the payment
            // condition.
            QString sql = S("SELECT /*PRG# 271*/ PR.SEQUENCIAL_PRODUTO FROM NOVRA_VEN.PRODUTO PR\n"
                            " WHERE PR.CODIGO_PRODUTO = :CODIGO_PRODUTO\n"
                            "   AND EXISTS (SELECT 1 FROM NOVRA_VEN.ITEM_PRECO IP WHERE IP.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO AND IP.SEQUENCIAL_TABELA_PRECO = :TABELA\n"
                            "                AND (NVL(:TIPO_PRECO, ' ') <> 'CO' OR IP.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO))\n");
            if (devolve)
                sql += S(kDaNotaDevolvida);
            auto q = NovaConsulta(sql);
            q->ParamByName(S("CODIGO_PRODUTO"))->SetAsString(codigo);
            q->ParamByName(S("TABELA"))->SetAsFloat(vSequencialTabelaPreco);
            q->ParamByName(S("TIPO_PRECO"))->SetAsString(p->FieldByName(S("TIPO_PRECO"))->AsString().trimmed());
            q->ParamByName(S("CONDICAO"))->SetValue(p->FieldByName(S("SEQUENCIAL_CONDICAO_PAGAMENTO"))->Value());
            // The parameter is in the text just for a return, so it is set under the same
            // condition.
            if (devolve)
                q->ParamByName(S("PD_NOTA"))->SetValue(nota);
            q->Open();
            if (q->IsEmpty()) {
                // Code and name are cleared before the message, so the refused product is gone
                // from the item by the time Abort ends the exit.
                it->FieldByName(S("CODIGO_PRODUTO"))->Clear();
                it->FieldByName(S("NOME"))->Clear();
                SetActiveControl(Codigo_Produto);
                MessageBox(S("Este produto não pertence à tabela de preço selecionada ! "), S("Atenção"), MB_OK | MB_ICONWARNING);
                Abort();
            }
        }
        // Read once and used for the presets, the line, the block check and the quota below. The
        // subqueries give null for a missing material or unit, so the product still returns its
        // row.
        auto produto = NovaConsulta(S(
            "SELECT /*PRG# 271*/ PR.SEQUENCIAL_PRODUTO, PR.CODIGO_MATERIAL, PR.SEQUENCIAL_LINHA, PR.TIPO_UNIDADE_EXPEDICAO, PR.FORMA_EXPEDICAO_PADRAO,\n"
            "       NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) UNIDADE, PR.PERMITE_CARREGAR_PRODUCAO_DIA, PR.TIPO_CLASSIFICACAO,\n"
            "       (SELECT MAX(M.TIPO_MATERIAL) FROM NOVRA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = PR.CODIGO_MATERIAL) TIPO_MATERIAL,\n"
            "       (SELECT U.DESCRICAO FROM NOVRA_MAT.UNIDADE_MEDIDA U WHERE U.CODIGO_UNIDADE_MEDIDA = PR.CODIGO_UNIDADE_MEDIDA) DESC_UNIDADE\n"
            "  FROM NOVRA_VEN.PRODUTO PR WHERE PR.CODIGO_PRODUTO = :CODIGO_PRODUTO"));
        produto->ParamByName(S("CODIGO_PRODUTO"))->SetAsString(codigo);
        produto->Open();
        auto col = [&](const char *c) { return produto->FieldByName(S(c)); };

        // Defaults of a newly chosen product.
        if (inserindo() && New_produto != Old_produto && nota.isNull() && !produto->IsEmpty()) {
            TField *modo = it->FieldByName(S("MODO_EMBARQUE"));
            // The preset is "B" for materials of type "S", in the simplified manual shipping
            // process and when the export tab is visible. Otherwise the product decides: its
            // default "L" is kept, and any other value, null included, gives "B".
            if (col("TIPO_MATERIAL")->AsString() != QLatin1String("S")) {
                if (l && l->ProcessoSimplificadoExpedicaoManual) {
                    AdrockDBRadioGroup2->setEnabled(false);
                    modo->SetAsString(S("B"));
                } else {
                    AdrockDBRadioGroup2->setEnabled(ChkFormaExpedicaoOLD);
                    if (TabSheetExport->TabVisible())
                        modo->SetAsString(S("B"));
                    else
                        modo->SetAsString(col("FORMA_EXPEDICAO_PADRAO")->AsString() == QLatin1String("L") ? S("L") : S("B"));
                }
            } else {
                AdrockDBRadioGroup2->setEnabled(false);
                modo->SetAsString(S("B"));
            }
            // The column is filled just when the item query has it.
            if (TField *f = it->FindField(S("DESC_UNIDADE_PRODUTO")))
                f->SetValue(col("DESC_UNIDADE")->Value());
            // A product without a shipping unit type leaves the one already in the item.
            if (!col("TIPO_UNIDADE_EXPEDICAO")->IsNull())
                it->FieldByName(S("TIPO_UNIDADE_MEDIDA"))->SetValue(col("TIPO_UNIDADE_EXPEDICAO")->Value());
            it->FieldByName(S("CODIGO_UNIDADE_MEDIDA"))->SetValue(col("UNIDADE")->Value());
        }

        // The agent must be released for the product's line.
        const QVariant linha = produto->IsEmpty() ? QVariant() : col("SEQUENCIAL_LINHA")->Value();
        // The row alone means that the line is released; the discount in it may be 0. It is used
        // again further down to enable the discount field, so an empty result has to be handled
        // before that.
        auto lr = NovaConsulta(S("SELECT /*PRG# 271*/ NVL(LR.DESCONTO, 0) FROM NOVRA_VEN.LINHA_REPRESENTANTE LR\n"
                                 " WHERE LR.SEQUENCIAL_LINHA = :LINHA AND LR.CODIGO_REPRESENTANTE = :AGENTE"));
        lr->ParamByName(S("LINHA"))->SetValue(linha);
        lr->ParamByName(S("AGENTE"))->SetValue(p->FieldByName(S("codigo_representante"))->Value());
        lr->Open();
        if (lr->IsEmpty()) {
            MessageBox(S("Este produto pertence a uma linha que não está liberada para o agente.") + QLatin1Char('\n')
                           + S("Verifique as preferências do cadastro do agente."),
                       S("Atenção"), MB_OK | MB_ICONWARNING);
            it->FieldByName(S("CODIGO_PRODUTO"))->Clear();
            SetActiveControl(Codigo_Produto);
            // This way out returns instead of aborting, so whoever called the method goes on, for
            // example trocaTabelaPreco after the product exit.
            return;
        }

        // Unlike the presets above, this also applies when the product of an existing item is
        // changed.
        if (it->FieldByName(S("CODIGO_PRODUTO"))->AsString() != Old_produto && !produto->IsEmpty()) {
            it->FieldByName(S("PERMITE_CARREGAR_PRODUCAO_DIA"))->SetValue(col("PERMITE_CARREGAR_PRODUCAO_DIA")->Value());
            DestinoSegueProduto(col("TIPO_CLASSIFICACAO")->AsString() == QLatin1String("CCO"));
            // The destination fields are hidden for such a product, so values left by the previous
            // one would be stored without the user seeing them.
            if (col("TIPO_CLASSIFICACAO")->AsString() != QLatin1String("CCO")) {
                for (const char *c : {"ID_DESTINO_ABATE", "DESCRICAO_DESTINO_ABATE"})
                    if (TField *f = it->FindField(S(c)))
                        f->Clear();
            }
        }
        it->FieldByName(S("NOME"))->SetValue(BuscaValor(S("NOVRA_VEN.Produto"), S("Descricao"), S("Codigo_Produto"), QString(), codigo));

        // A blocked material cannot be sold.
        {
            // The most recent history entry decides: blocked on the 3rd and released on the 5th
            // means free. A material without history gives no row and is free as well.
            auto v = NovaConsulta(S("SELECT /*PRG# 271*/ H.TIPO FROM NOVRA_MAT.HISTORICO_BLOQUEIO_MATERIAL H\n"
                                    " WHERE H.CODIGO_MATERIAL = :MATERIAL\n"
                                    "   AND H.DATA = (SELECT MAX(H2.DATA) FROM NOVRA_MAT.HISTORICO_BLOQUEIO_MATERIAL H2 WHERE H2.CODIGO_MATERIAL = :MATERIAL)"));
            v->ParamByName(S("MATERIAL"))->SetValue(produto->IsEmpty() ? QVariant() : col("CODIGO_MATERIAL")->Value());
            v->Open();
            if (!v->IsEmpty() && v->Fields(0)->AsString() == QLatin1String("B")) {
                MessageBox(S("Não é possível realizar esta operação com um material bloqueado"), S("Material bloqueado"), MB_OK | MB_ICONWARNING);
                SetActiveControl(Codigo_Produto);
                Abort();
            }
        }
        // The discount can be typed just if the agent has a discount other than 0 for this line;
        // the grey colour shows the lock.
        const bool desconto = lr->Fields(0)->AsFloat() != 0;
        DBEdit5->setEnabled(desconto);
        SetColor(DBEdit5, desconto ? clr::clWindow : QColor(192, 192, 192));
        // Set before the price lookup, which sends it to the database as SEQUENCIAL_LINHA.
        if (d)
            d->sequencial_linha = linha.toDouble();
        if (!it->FieldByName(S("CODIGO_PRODUTO"))->IsNull()) {
            // BuscaPrecoTabela and the sales order search work with this number and not with the
            // typed code, so it must be current before precoNaSaidaDoProduto runs.
            sequencial_produto = produto->IsEmpty() ? 0 : col("SEQUENCIAL_PRODUTO")->AsFloat();
            it->FieldByName(S("SEQUENCIAL_PRODUTO"))->SetAsFloat(sequencial_produto);
            // The quota left for the order's region and sector on its issue day.
            if (!produto->IsEmpty()) {
                auto valor = [p](const char *c) { TField *f = p->FindField(S(c)); return f ? f->Value() : QVariant(); };
                Q_Disponibilidade->ParamByName(S("p_codigo_empresa"))->SetValue(valor("CODIGO_EMPRESA"));
                Q_Disponibilidade->ParamByName(S("p_sequencial_produto"))->SetAsFloat(sequencial_produto);
                Q_Disponibilidade->ParamByName(S("p_sequencial_regiao_venda"))->SetValue(valor("SEQUENCIAL_REGIAO_VENDA"));
                Q_Disponibilidade->ParamByName(S("p_sequencial_setor_venda"))->SetValue(valor("SEQUENCIAL_SETOR_VENDA"));
                Q_Disponibilidade->ParamByName(S("p_data"))->SetValue(valor("DATA_EMISSAO"));
                Q_Disponibilidade->ParamByName(S("p_id_campanha_fifo"))->SetValue(it->FieldByName(S("ID_CAMPANHA_FIFO"))->Value());
                // The parameters stay in the query after this, which lets SpeedButton1Click repeat
                // it without setting them.
                Q_Disponibilidade->Open();
            }
        }
        if (inserindo() && d && d->vExigeInfQtdeAuxiliar == 1 && !produto->IsEmpty())
            it->FieldByName(S("CODIGO_UNIDADE_MEDIDA"))->SetValue(col("UNIDADE")->Value());
        precoNaSaidaDoProduto();
    }
    ComissaoNaSaidaDoProduto();
    if (!codigo.isEmpty())
        Estoque_Vendas(codigo.toDouble());

    // The client's code of the product, from its latest order that has one.
    if (d && d->vExigeInfPedidoCompraXML == 1 && !codigo.isEmpty() && edtCodigoProdutoCliente->Text().trimmed().isEmpty()) {
        // Limited to the same client and company, and without the current order. The newest order
        // comes first and just that first row is read. It runs only while the field is empty, so a
        // code already typed is kept.
        auto c = NovaConsulta(S("SELECT /*PRG# 271*/ I.CODIGO_PRODUTO_CLIENTE FROM NOVRA_VEN.ITEM_PEDIDO I\n"
                                "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
                                "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                                " WHERE PR.CODIGO_PRODUTO = :CODIGO_PRODUTO AND P.CODIGO_CLIENTE = :CLIENTE AND P.CODIGO_EMPRESA = :EMPRESA\n"
                                "   AND P.SEQUENCIAL_PEDIDO <> :PEDIDO AND I.CODIGO_PRODUTO_CLIENTE IS NOT NULL\n"
                                " ORDER BY P.SEQUENCIAL_PEDIDO DESC, I.SEQUENCIAL_ITEM_PEDIDO DESC"));
        c->ParamByName(S("CODIGO_PRODUTO"))->SetAsString(codigo);
        c->ParamByName(S("CLIENTE"))->SetValue(p->FieldByName(S("CODIGO_CLIENTE"))->Value());
        c->ParamByName(S("EMPRESA"))->SetValue(p->FieldByName(S("CODIGO_EMPRESA"))->Value());
        c->ParamByName(S("PEDIDO"))->SetAsFloat(p->FieldByName(S("SEQUENCIAL_PEDIDO"))->AsFloat());
        c->Open();
        if (!c->IsEmpty())
            it->FieldByName(S("CODIGO_PRODUTO_CLIENTE"))->SetValue(c->Fields(0)->Value());
    }
    CampanhaNaSaidaDoProduto();
    // Has the last word on whether the shipping mode can be changed: it replaces the enabled state
    // set with the presets above.
    HabilitaFormaExpedicao();
    // Queued events are handled before the exit returns, so other handlers may run inside this
    // call; the item should be complete by this point.
    QCoreApplication::processEvents();
}

// A company without parameters or with a null setting gives 0, that is, no lock.
int TF_DigitacaoPedidoDetalheProduto::BloqueiaFormaExpedicao(double empresa)
{
    return BuscaValor(S("NOVRA_VEN.PARAMETROS"), S("BLOQUEIA_FORMA_EXPEDICAO"), S("CODIGO_EMPRESA"), QString(), empresa).toInt();
}

// When the company locks the shipping mode, just the users listed for that company may change it,
// and the flag of the order is not consulted. USER is the login of the database session, compared
// without regard to case. Without the company lock, the order's own flag decides, and a missing
// column means allowed.
bool TF_DigitacaoPedidoDetalheProduto::PermiteAlterarFormaExpedicao()
{
    TQuery *p = pedido();
    const double empresa = p->FieldByName(S("CODIGO_EMPRESA"))->AsFloat();
    if (BloqueiaFormaExpedicao(empresa) == 1) {
        auto q = NovaConsulta(S("SELECT /*PRG# 271*/ 1 FROM NOVRA_VEN.USUARIO_FORMA_EXPEDICAO WHERE UPPER(USUARIO) = UPPER(USER) AND CODIGO_EMPRESA = :EMPRESA"));
        q->ParamByName(S("EMPRESA"))->SetAsFloat(empresa);
        q->Open();
        return !q->IsEmpty();
    }
    TField *f = p->FindField(S("BLOQUEIA_FORMA_EXPEDICAO"));
    return !f || f->AsInteger() == 0;
}

// The simplified manual process goes before the user's right: with it the mode stays locked
// whoever is logged in.
void TF_DigitacaoPedidoDetalheProduto::HabilitaFormaExpedicao()
{
    if (F_DigitacaoPedido && F_DigitacaoPedido->ProcessoSimplificadoExpedicaoManual)
        AdrockDBRadioGroup2->setEnabled(false);
    else
        AdrockDBRadioGroup2->setEnabled(PermiteAlterarFormaExpedicao());
}

// The first option hides the auxiliary quantity. Another option shows it if that quantity is
// required; in the simplified manual process the group is disabled instead and the panel stays as
// it was.
void TF_DigitacaoPedidoDetalheProduto::AdrockDBRadioGroup2Click(QObject *)
{
    if (AdrockDBRadioGroup2->ItemIndex() != 0) {
        if (F_DigitacaoPedido && F_DigitacaoPedido->ProcessoSimplificadoExpedicaoManual)
            AdrockDBRadioGroup2->setEnabled(false);
        else if (F_DigitacaoPedidoDetalhe && F_DigitacaoPedidoDetalhe->vExigeInfQtdeAuxiliar == 1)
            pnlItemPedidoQtdeAuxiliar->show();
    } else {
        pnlItemPedidoQtdeAuxiliar->hide();
    }
}

void TF_DigitacaoPedidoDetalheProduto::SpeedButton1Click(QObject *)
{
    // The quota again with the parameters of the last product exit.
    if (Q_Disponibilidade->ParamByName(S("p_sequencial_produto"))->IsNull())
        return;
    // Reopening runs the statement again, so sales made since the last exit are reflected. Before
    // a first product exit the parameter is null and nothing is opened.
    Q_Disponibilidade->Close();
    Q_Disponibilidade->Open();
}

void TF_DigitacaoPedidoDetalheProduto::btnAtualizaEstoqueClick(QObject *)
{
    Q_Estoque_venda->Close();
    // Estoque_Vendas opens the query again with the figures of now.
    if (!Codigo_Produto->Text().trimmed().isEmpty())
        Estoque_Vendas(Codigo_Produto->Text().trimmed().toDouble());
}
