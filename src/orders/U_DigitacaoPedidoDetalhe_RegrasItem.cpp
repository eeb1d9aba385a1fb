// The rules an item of the order detail passes before it is posted: table, count, quantity, the
// agent's line, the price row of the table function (campaign, floors, ceiling), the client's
// limits, shipment state, billing product and unit, purchase-order data; and whether the order's
// items may still change (`alterarPedido`).
#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"
#include "oracle/Functions.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/ValorItemPedido.h"
#include "sys/FormatSettings.h"
#include "vcl/Dialogs.h"

#include <cmath>

namespace {

// Checks and completes an order item just before it is written: Q_Item_PedidoBeforePost runs its
// numbered steps in a fixed order, and a refusal throws, through Abort or an Exception, which
// cancels the post. Early steps settle what later ones read: the effective table, the product key
// and the priced quantity feed the price row, whose prices then drive the floors, the ceiling and
// the table value. Small helpers round prices to four places and put the focus back in the item
// editor when it is open. alterarPedido stands apart and only answers whether items may change.
double R2(double v) { return oracle::roundHalfEven(v, 2); }
double R4(double v) { return oracle::roundHalfEven(v, 4); }
// Cutting is stricter than rounding when a price is held against a floor: 10.12349 is cut to
// 10.1234 and falls short of 10.1235, while R4 would lift it to 10.1235 and let it pass.
double T4(double v) { return oracle::truncDecimal(v, 4); }

// "%.4F" with the workstation's decimal separator.
QString quatroCasas(double v)
{
    // QString::number writes a point whatever the locale, so replacing that one character is
    // enough.
    QString t = QString::number(v, 'f', 4);
    return t.replace(QLatin1Char('.'), sys::formatSettings().DecimalSeparator);
}

void aviso(const QString &texto) { MessageBox(texto, QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING); }
void erro(const QString &texto) { MessageBox(texto, QStringLiteral("Erro"), MB_OK | MB_ICONERROR); }

}  // namespace

// The price row of the item: one row of the table function.
static const char *const kSqlPrecoItem =
    "SELECT /*PRG#270*/ T.* FROM TABLE(NOVRA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(:SEQ_TABELA_PRECO, :SEQ_PRODUTO, :CODIGO_EMPRESA,\n"
    "  :CODIGO_CLIENTE, :SEQ_CONDICAO_PAGAMENTO, :DATA, :SEQUENCIAL_LINHA, :SEQUENCIAL_REGIAO_VENDA, :CODIGO_REPRESENTANTE,\n"
    "  :SEQ_ESPECIE_COBRANCA, :ID_SECAO_COMERCIAL, :PESO, :QUANTIDADE_PREVISTA, :SEQUENCIAL_ITEM_PEDIDO, :ID_CAMPANHA_FIFO)) T";

// Does nothing when the editor is missing or hidden, so the item rules can call it without knowing
// whether the post came from the editor.
void TF_DigitacaoPedidoDetalhe::focoItem()
{
    if (F_DigitacaoPedidoDetalheProduto && F_DigitacaoPedidoDetalheProduto->isVisible())
        F_DigitacaoPedidoDetalheProduto->FocaEditAposMensagem();
}

// Sends the user to the price edit, but only if it can take the focus; a disabled edit leaves the
// focus where it was.
void TF_DigitacaoPedidoDetalhe::focoPreco()
{
    TF_DigitacaoPedidoDetalheProduto *e = F_DigitacaoPedidoDetalheProduto;
    if (e && e->isVisible() && e->DBEdit3->isEnabled())
        e->SetActiveControl(e->DBEdit3);
}

// Returns quietly when the price is acceptable or only needs approval, and aborts the post
// otherwise. The category is loaded before the price is looked at, so necessitaAprovacao follows
// the order's category even when the price passes; an order without a category row needs no
// approval.
void TF_DigitacaoPedidoDetalhe::ValidaPrecoMaximo(double unitario, double, double liberado, double maximo)
{
    Q_Categoria->Close();
    Q_Categoria->ParamByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->SetValue(campo("SEQUENCIAL_CATEGORIA_PEDIDO")->Value());
    Q_Categoria->Open();
    necessitaAprovacao = !Q_Categoria->IsEmpty() && Q_Categoria->FieldByName(QStringLiteral("NECESSITA_APROVACAO"))->AsString() == QLatin1String("S");
    // A zero price is left to the later zero check, and campaign items have no ceiling.
    if (unitario == 0 || R4(maximo) >= R4(unitario) || Q_Item_Pedido->FieldByName(QStringLiteral("ID_CAMPANHA_FIFO"))->AsFloat() != 0)
        return;
    double teto = maximo;
    // A released price above the maximum raises the ceiling: with maximum 10, released 12 and
    // price 11 the item passes, while price 13 is refused and the message quotes 12.
    if (liberado > 0) {
        if (R4(liberado) >= R4(unitario))
            return;
        teto = liberado;
    }
    const QString texto = QStringLiteral("O valor máximo permitido é de ") + QStringLiteral("R$ ") + FormatFloat(QStringLiteral("#,##0.0000"), teto);
    // With approval required and METODO_O configured, too high a price only warns and the item
    // goes on to be posted.
    if (necessitaAprovacao && ValorConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == QLatin1String("METODO_O")) {
        aviso(texto + QStringLiteral(". O Pedido será enviado para Aprovação!"));
        return;
    }
    aviso(texto);
    Abort();
}

// Answers whether this order, together with valorPendente still to be added, goes beyond the
// client's limit for one day. False also covers a client with no limit.
bool TF_DigitacaoPedidoDetalhe::UltrapassouLimiteDia(double valorPendente)
{
    double limite = 0, limiteRede = 0;
    try {
        if (!Q_Credito_Cliente->Active())
            CarregaCreditoCliente();
        if (Q_Credito_Cliente->Active() && !Q_Credito_Cliente->IsEmpty()) {
            const double proprio = Q_Credito_Cliente->FieldByName(QStringLiteral("VALOR_LIMITE_PEDIDO"))->AsFloat();
            limiteRede = Q_Credito_Cliente->FieldByName(QStringLiteral("VALOR_LIMITE_PEDIDO_REDE"))->AsFloat();
            // The client's own limit wins when positive; the chain's is used only when the own one
            // is exactly 0. Own 0 and chain 5000 give 5000, while a negative own limit gives 0,
            // which means no limit.
            limite = proprio > 0 ? proprio : proprio == 0 && limiteRede > 0 ? limiteRede : 0;
        }
    } catch (const EAbort &) {
        // An abort raised while loading must still stop the caller, so it passes through; other
        // errors count as no limit.
        throw;
    } catch (const std::exception &) {
        limite = 0;
    }
    if (limite <= 0)
        return false;
    // The day's other orders of the client, or of its whole chain when the head office has a limit.
    // Each item valued as the item list values it, the product's net weight standing for a
    // unit's weight and no quantity rounded.
    pedidos::RegraValorItem regra;
    // IP and PR must match the aliases in the query below, because the generated value expression
    // is inserted into that text.
    regra.item = QStringLiteral("IP");
    regra.pesoExpedido = regra.pesoMedio = QStringLiteral("PR.PESO_LIQUIDO");
    // This order is left out because its total is added from the header at the end. Chain members
    // are the clients with the same CGC_MATRIZ plus the head office itself, and they count only
    // when LIMITE_REDE is positive. NVL on SITUACAO keeps orders without a situation, which a
    // plain comparison with 'C' would drop.
    auto q = NovaConsulta(QStringLiteral(
        "SELECT /*PRG#270*/ NVL(SUM(%1), 0) VALOR_TOTAL\n"
        "  FROM NOVRA_VEN.PEDIDO P\n"
        "  JOIN NOVRA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
        "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
        " WHERE P.SEQUENCIAL_PEDIDO <> :P_SEQUENCIAL_PEDIDO AND TRUNC(P.DATA_EMISSAO) = TRUNC(:P_DATA_EMISSAO) AND NVL(P.SITUACAO, ' ') <> 'C'\n"
        "   AND (P.CODIGO_CLIENTE = :P_CODIGO_CLIENTE\n"
        "        OR (NVL(:LIMITE_REDE, 0) > 0 AND P.CODIGO_CLIENTE IN (\n"
        "             SELECT F.CODIGO_CLIENTE FROM NOVRA_FIN.CLIENTE F, NOVRA_FIN.CLIENTE C\n"
        "              WHERE C.CODIGO_CLIENTE = :P_CODIGO_CLIENTE AND C.CGC_MATRIZ IS NOT NULL\n"
        "                AND ((F.CGC_MATRIZ = C.CGC_MATRIZ AND F.CGC <> C.CGC_MATRIZ) OR F.CGC = C.CGC_MATRIZ))))")
                              .arg(pedidos::valorItemSql(regra)));
    q->ParamByName(QStringLiteral("P_CODIGO_CLIENTE"))
        ->SetValue(Q_Cliente->Active() && !Q_Cliente->IsEmpty() ? Q_Cliente->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value() : campo("CODIGO_CLIENTE")->Value());
    q->ParamByName(QStringLiteral("P_SEQUENCIAL_PEDIDO"))->SetValue(campo("SEQUENCIAL_PEDIDO")->Value());
    q->ParamByName(QStringLiteral("P_DATA_EMISSAO"))->SetAsDateTime(campo("DATA_EMISSAO")->AsDateTime());
    q->ParamByName(QStringLiteral("LIMITE_REDE"))->SetAsFloat(limiteRede);
    q->Open();
    const double dia = q->Fields(0)->AsFloat();
    // With limit 1000, 700 already ordered that day, 250 in this order and 60 pending, 300 is less
    // than 310 and the answer is true. Reaching the limit exactly still passes.
    return limite - dia < campo("VALOR_TOTAL")->AsFloat() + valorPendente;
}

// True only for an order that is itself the origin of a network distribution and already has
// orders pointing back to it. The header test comes first and spares the query for the rest.
bool TF_DigitacaoPedidoDetalhe::possuiPedidosDistribuicao()
{
    if (!campo("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull() || campo("DISTRIBUICAO_REDE")->AsInteger() != 1)
        return false;
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG#270*/ COUNT(*) FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = :SEQUENCIAL_PEDIDO"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(campo("SEQUENCIAL_PEDIDO")->Value());
    q->Open();
    return q->Fields(0)->AsInteger() > 0;
}

// Every condition must hold, and the first one that fails decides. Without the list form origem is
// empty, which the test for CA and BO refuses, so items then count as locked.
bool TF_DigitacaoPedidoDetalhe::alterarPedido()
{
    TF_DigitacaoPedido *l = lista();
    const QString origem = l ? l->origem : QString();
    const QString condicao = campo("CONDICAO_PEDIDO")->AsString();
    if (!campo("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull() || campo("FECHADO")->AsInteger() == 1 || campo("SITUACAO_PED")->AsString() == QLatin1String("Faturado"))
        return false;
    if (campo("PEDIDO_REFATURADO")->AsInteger() == 1 && origem != QLatin1String("BO"))
        return false;
    if (condicao == QLatin1String("FATURADO"))
        return false;
    // A cancelled order stays open to changes only when distribution orders were made from it; the
    // query runs just for that case.
    if (condicao == QLatin1String("CANCELADO") && !possuiPedidosDistribuicao())
        return false;
    if (origem != QLatin1String("CA") && origem != QLatin1String("BO"))
        return false;
    return campo("NUMERO_LACRE")->IsNull();
}

// Runs before the item is written, for new and changed items alike. The editor and the list form
// may both be missing, so their values are used only behind a null test. The steps build on each
// other, so moving one means checking which fields it reads and which an earlier step has set.
void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforePost(TDataSet *d)
{
    TF_DigitacaoPedido *l = lista();
    TF_DigitacaoPedidoDetalheProduto *editor = F_DigitacaoPedidoDetalheProduto;
    auto f = [d](const char *nome) { return d->FieldByName(QString::fromLatin1(nome)); };
    // For a field that not all datasets carry: the result can be null and has to be tested, unlike
    // that of f.
    auto opcional = [d](const char *nome) { return d->FindField(QString::fromLatin1(nome)); };
    const bool novo = d->State() == TDataSetState::dsInsert;
    const bool boletim = l && l->origem == QLatin1String("BO");
    // Abort throws, so nothing after a call to para runs.
    auto para = [this](const QString &texto, bool foco = true) {
        aviso(texto);
        if (foco)
            focoItem();
        Abort();
    };

    // 1. The item's table, Null when it is the order's.
    const QVariant tabelaPedido = campo("SEQUENCIAL_TABELA_PRECO")->Value();
    // Clearing a table equal to the order's keeps the item tied to the order instead of holding
    // its own copy. From here on tabela is the table that counts, and the editor's table check is
    // needed only when the item really has another one.
    if (!f("SEQUENCIAL_TABELA_PRECO")->IsNull() && f("SEQUENCIAL_TABELA_PRECO")->AsFloat() == tabelaPedido.toDouble())
        f("SEQUENCIAL_TABELA_PRECO")->Clear();
    const QVariant tabela = f("SEQUENCIAL_TABELA_PRECO")->IsNull() ? tabelaPedido : f("SEQUENCIAL_TABELA_PRECO")->Value();
    if (editor && !f("SEQUENCIAL_TABELA_PRECO")->IsNull() && !editor->validaTabelaPrecoItem())
        Abort();

    // 2. The average label's number without thousands separators.
    QString media = editor ? editor->lbMedia->Caption() : QString();
    // With a decimal comma, 1.234,56 becomes 1234,56, which step 12 can then turn into a number.
    media.remove(sys::formatSettings().DecimalSeparator == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(','));

    // 3.
    const double valorNovo = f("VALOR_TOTAL")->AsFloat();
    // A new item has no earlier total, so 0 stands in and its whole value counts as an increase in
    // steps 17-19.
    const double valorAntigo = novo ? 0 : f("VALOR_TOTAL")->OldValue().toDouble();
    // A change that leaves the item's total alone keeps the flag as it was.
    if (novo || valorNovo != valorAntigo)
        vExecutouAtualizacaoLimiteCredCliente = false;

    // 4. Items per order.
    if (limite_itens_pedido > 0 && novo && limite_itens_pedido <= QuantidadeItensPedido(campo("SEQUENCIAL_PEDIDO")->AsFloat()))
        para(QStringLiteral("Quantidade de itens maior que a quantidade permitida."));

    // 5.
    if (old_sequencial_produto == 0)
        old_sequencial_produto = f("SEQUENCIAL_PRODUTO")->AsFloat();

    // 6. A shipped item keeps its shipping mode.
    if (!novo && f("MODO_EMBARQUE")->AsString() != f("MODO_EMBARQUE")->OldValue().toString()) {
        auto q = NovaConsulta(QStringLiteral("SELECT /*PRG#270*/ 1 FROM NOVRA_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO"));
        q->ParamByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->SetValue(f("SEQUENCIAL_ITEM_PEDIDO")->Value());
        q->Open();
        if (!q->IsEmpty()) {
            // The focus is set before the throw because nothing after it would run. Here an
            // Exception carries the message itself, in place of a warning followed by Abort.
            focoItem();
            throw Exception(QStringLiteral("Existe Expedição efetuada para este item!\rFaça o estorno para poder alterar a \"Forma de Expedição\"!"));
        }
    }

    // 7.
    if (f("QUANTIDADE")->AsFloat() <= 0)
        para(QStringLiteral("Valor inválido para o campo quantidade.\rValor informado: ") + f("QUANTIDADE")->AsString());

    // 8. The agent sells the product's line.
    {
        // The product is matched by its code because the key in SEQUENCIAL_PRODUTO is only brought
        // in line with that code in step 11.
        auto q = NovaConsulta(QStringLiteral("SELECT /*PRG#270*/ 1 FROM NOVRA_VEN.PRODUTO P JOIN NOVRA_VEN.LINHA_REPRESENTANTE L ON L.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA\n"
                                             " WHERE L.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO"));
        q->ParamByName(QStringLiteral("CODIGO_REPRESENTANTE"))->SetValue(campo("CODIGO_REPRESENTANTE")->Value());
        q->ParamByName(QStringLiteral("CODIGO_PRODUTO"))->SetValue(f("CODIGO_PRODUTO")->Value());
        q->Open();
        if (q->IsEmpty())
            para(QStringLiteral("Este produto pertence a uma linha que não está liberada para o agente.\rVerifique as preferências do cadastro do agente."));
    }

    // 10. Pieces and weight.
    const bool unidades = f("TIPO_UNIDADE_MEDIDA")->AsString().startsWith(QLatin1Char('U'));
    double pecas = 0, peso = 0;
    if (unidades) {
        // The typed quantity is one of the two figures and the editor's average supplies the
        // other. 20 pieces, for example, give pecas 20 and peso from MediaPeso; without the editor
        // the second figure is 0. Both are stored in step 37.
        pecas = f("QUANTIDADE")->AsFloat();
        peso = editor ? editor->MediaPeso : 0;
    } else {
        pecas = editor ? editor->MediaQuantidade : 0;
        peso = f("QUANTIDADE")->AsFloat();
    }

    // 11. The product row.
    {
        auto q = NovaConsulta(QStringLiteral("SELECT /*PRG#270*/ P.SEQUENCIAL_PRODUTO, P.PESO_LIQUIDO, M.TIPO_MATERIAL FROM NOVRA_VEN.PRODUTO P\n"
                                             "  LEFT JOIN NOVRA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO"));
        q->ParamByName(QStringLiteral("CODIGO_PRODUTO"))->SetAsString(f("CODIGO_PRODUTO")->AsString());
        q->Open();
        if (!q->IsEmpty()) {
            // The key is renewed from the code because the price row, the table check and the
            // database functions below all go by the key. A code that is not found leaves the old
            // key in place.
            f("SEQUENCIAL_PRODUTO")->SetValue(q->Fields(0)->Value());
            // The net weight is required except for materials of type S.
            if (q->Fields(1)->AsFloat() <= 0 && q->Fields(2)->AsString() != QLatin1String("S"))
                para(QStringLiteral("Produto sem Peso Líquido Cadastrado!"));
        }
    }

    // 12. The quantity the price is asked for.
    double quantidade = 0;
    // Three sources for the priced quantity: the larger of the item's and the order's expected
    // quantity in negotiated-mix mode (80 against 500 gives 500), a factor worked out by the
    // database for a new or changed quantity, or else the factor already stored with the item.
    if (l && l->vExibirQtdeNegociadaMixProduto) {
        quantidade = std::max(f("QUANTIDADE")->AsFloat(), campo("QUANTIDADE_PREVISTA")->AsFloat());
    } else if (novo || f("QUANTIDADE")->AsFloat() != f("QUANTIDADE")->OldValue().toDouble()) {
        double base = f("QUANTIDADE")->AsFloat();
        // The test for an empty type is needed because contains finds an empty string in any text.
        // Items by weight are priced on the editor's average, not on the typed quantity.
        if (QStringLiteral("KG,P").contains(f("TIPO_UNIDADE_MEDIDA")->AsString()) && !f("TIPO_UNIDADE_MEDIDA")->AsString().isEmpty() && editor)
            sys::strToFloat(media, base);
        auto q = NovaConsulta(QStringLiteral("SELECT /*PRG#270*/ novra_ven.pkg_item_preco.calcula_fator(:T, :P, :Q) quantidade_fator FROM DUAL"));
        q->ParamByName(QStringLiteral("T"))->SetValue(tabela);
        q->ParamByName(QStringLiteral("P"))->SetValue(f("SEQUENCIAL_PRODUTO")->Value());
        q->ParamByName(QStringLiteral("Q"))->SetAsFloat(base);
        q->Open();
        quantidade = q->Fields(0)->AsFloat();
    } else {
        quantidade = f("QUANTIDADE_ITEM_FATOR")->AsFloat();
    }

    // 13. The price row.
    auto preco = NovaConsulta(QString::fromLatin1(kSqlPrecoItem));
    {
        auto bind = [&](const char *nome, const QVariant &v) { preco->ParamByName(QString::fromLatin1(nome))->SetValue(v); };
        bind("SEQ_TABELA_PRECO", tabela);
        bind("SEQ_PRODUTO", f("SEQUENCIAL_PRODUTO")->Value());
        // The company chosen in the list form comes first; the order's own is used when that query
        // is closed or empty.
        bind("CODIGO_EMPRESA", l && l->Q_Empresa->Active() && !l->Q_Empresa->IsEmpty() ? l->Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()
                                                                                        : campo("CODIGO_EMPRESA")->Value());
        bind("CODIGO_CLIENTE", campo("CODIGO_CLIENTE")->Value());
        bind("SEQ_CONDICAO_PAGAMENTO", campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->Value());
        preco->ParamByName(QStringLiteral("DATA"))->SetAsDateTime(campo("DATA_EMISSAO")->AsDateTime());
        bind("SEQUENCIAL_LINHA", sequencial_linha);
        bind("SEQUENCIAL_REGIAO_VENDA", campo("SEQUENCIAL_REGIAO_VENDA")->Value());
        bind("CODIGO_REPRESENTANTE", campo("CODIGO_REPRESENTANTE")->Value());
        bind("SEQ_ESPECIE_COBRANCA", campo("ID_ESPECIE_COBRANCA")->Value());
        bind("ID_SECAO_COMERCIAL", campo("ID_SECAO_COMERCIAL")->Value());
        bind("PESO", 0);
        bind("QUANTIDADE_PREVISTA", quantidade);
        bind("SEQUENCIAL_ITEM_PEDIDO", f("SEQUENCIAL_ITEM_PEDIDO")->Value());
        bind("ID_CAMPANHA_FIFO", f("ID_CAMPANHA_FIFO")->Value());
    }
    preco->Open();
    auto p = [&preco](const char *nome) { return preco->FieldByName(QString::fromLatin1(nome))->AsFloat(); };
    // The emptiness test has to stay first, since p reads the current row. Anything but 1 in
    // VENDA_LIBERADA counts as not released.
    if (preco->IsEmpty() || p("VENDA_LIBERADA") != 1) {
        focoItem();
        aviso(QStringLiteral("Este produto não está liberado na tabela de preço ! "));
        Abort();
    }

    // 14. The FIFO campaign's floor.
    const double campanha = f("ID_CAMPANHA_FIFO")->AsFloat();
    // Stays 0 without a campaign, so the comparison in step 24 cannot pick it up by mistake.
    double pf = 0;
    if (f("CODIGO_PRODUTO")->AsFloat() > 0 && campanha > 0) {
        pf = p("PRECO_FIFO");
        // Both sides are rounded to four places, so 9.99998 meets a campaign price of 10. On
        // refusal quantity and price are emptied and have to be entered again.
        if (pf > 0 && R4(f("VALOR_UNITARIO")->AsFloat()) < R4(pf)) {
            aviso(QStringLiteral("Valor unitário não pode ser menor que o valor cadastrado na Campanha Fifo (R$ %1 ) !").arg(quatroCasas(pf)));
            f("QUANTIDADE")->Clear();
            f("VALOR_UNITARIO")->Clear();
            focoItem();
            Abort();
        }
    }

    // 15. The floors; a campaign item skips them.
    const double u = f("VALOR_UNITARIO")->AsFloat();
    // Returns when the price reaches the floor and aborts when it does not, so code after a call
    // runs only for an accepted price. Both values come in already rounded or cut by the caller.
    auto piso = [&](double valor, double comparado) {
        if (campanha != 0 || comparado >= valor)
            return;
        aviso(QStringLiteral("Valor unitário não pode ser menor que %1 !").arg(quatroCasas(valor)));
        focoPreco();
        Abort();
    };
    // This parameter switches off the floors and the ceiling alike and leaves only the table value
    // to be recorded.
    const bool abaixoTabela = l && l->Q_Parametros->Active() && l->Q_Parametros->FieldByName(QStringLiteral("ITEM_PEDIDO_ABAIXO_TABELA"))->AsInteger() != 0;
    if (abaixoTabela) {
        f("VALOR_UNITARIO_TABELA")->SetAsFloat(p("PRECO_MINIMO_TABELA"));
    } else if (campo("CONDICAO_DESCONTO_ACRESCER")->AsInteger() == 1) {
        // Under this condition the agreed price is the floor, unless a positive released price
        // takes its place. With agreed 10 and released 9, a price of 9.50 passes; without the
        // release it is refused.
        if (p("PRECO_LIBERADO") <= 0) {
            piso(R4(p("PRECO_ACORDO")), R4(T4(u)));
        } else {
            f("PESO_MINIMO_NEGOCIADO")->SetAsFloat(p("PESO_MINIMO_NEGOCIADO"));
            piso(R4(p("PRECO_LIBERADO")), R4(T4(u)));
        }
    } else if (ValidaTabelaPreco()) {
        if (p("TABELA_PRECO_BASE") != 0) {
            // A table built on a base table needs the product in that base as well; without it
            // there is no base price to compare with.
            if (preco->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO_BASE"))->IsNull()) {
                aviso(QStringLiteral("O Produto ") + f("CODIGO_PRODUTO")->AsString() + QStringLiteral(" não está informado na Tabela Base ") +
                      preco->FieldByName(QStringLiteral("NUMERO_TABELA_BASE"))->AsString() + QStringLiteral(" .Verifique!"));
                if (editor && editor->isVisible() && editor->Codigo_Produto->isEnabled())
                    editor->SetActiveControl(editor->Codigo_Produto);
                Abort();
            }
            // The lower floors matter only for a price below the base. With base 10 and price
            // 9.50, a released price of 9 lets the item pass, while with no release a table price
            // of 9.60 refuses it. A price of 10 or more skips this block.
            if (R4(p("PRECO_BASE")) > R4(T4(u))) {
                if (p("PRECO_LIBERADO") > 0) {
                    f("PESO_MINIMO_NEGOCIADO")->SetAsFloat(p("PESO_MINIMO_NEGOCIADO"));
                    piso(R4(T4(p("PRECO_LIBERADO"))), R4(T4(u)));
                } else {
                    if (p("PRECO_PROMOCAO") > 0)
                        piso(R4(p("PRECO_PROMOCAO")), R4(u));
                    piso(R4(p("PRECO_TABELA")), R4(T4(u)));
                }
            }
            // Stored after the floors, so a refused price never gets this far.
            f("PESO_MINIMO_NEGOCIADO")->SetAsFloat(p("PESO_MINIMO_NEGOCIADO"));
            f("VALOR_UNITARIO_TABELA")->SetAsFloat(p("PRECO_MINIMO_TABELA"));
            f("VALOR_UNITARIO_MINIMO")->SetAsFloat(p("PRECO_MINIMO"));
        } else {
            piso(R4(p("PRECO_MINIMO")), R4(u));
            f("VALOR_UNITARIO_TABELA")->SetAsFloat(p("PRECO_MINIMO_TABELA"));
            f("PESO_MINIMO_NEGOCIADO")->SetAsFloat(p("PESO_MINIMO_NEGOCIADO"));
            f("VALOR_UNITARIO_MINIMO")->SetAsFloat(p("PRECO_MINIMO"));
        }
        // The ceiling is checked only in this branch, after the floors have passed, and with the
        // prices already rounded.
        ValidaPrecoMaximo(R4(u), R4(p("PRECO_TABELA")), R4(p("PRECO_LIBERADO")), R4(p("PRECO_MAXIMO")));
    }

    // 16. Composition agents: the table's own price.
    {
        auto q = NovaConsulta(QStringLiteral("SELECT /*PRG#270*/ T.COMPOSICAO FROM NOVRA_FIN.REPRESENTANTE R JOIN NOVRA_FIN.TIPO_COMISSAO T ON T.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO\n"
                                             " WHERE R.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE"));
        q->ParamByName(QStringLiteral("CODIGO_REPRESENTANTE"))->SetValue(campo("CODIGO_REPRESENTANTE")->Value());
        q->Open();
        // This must follow step 15 because it replaces the VALOR_UNITARIO_TABELA written there.
        // With the setting at T the database works the value out; otherwise the row's
        // PRECO_MINIMO_TABELA is used.
        if (!q->IsEmpty() && q->Fields(0)->AsString() == QLatin1String("O")) {
            if (ValorConfiguracao(QStringLiteral("valor_unitario_tabela_preco")).toString() == QLatin1String("T")) {
                auto v = NovaConsulta(QStringLiteral("SELECT /*PRG#270*/ NOVRA_VEN.PKG_TABELA_PRECO.valor_unitario_tabela(:T, :P, :L, :C, :CLI, :R) FROM DUAL"));
                v->ParamByName(QStringLiteral("T"))->SetValue(tabela);
                v->ParamByName(QStringLiteral("P"))->SetValue(f("SEQUENCIAL_PRODUTO")->Value());
                v->ParamByName(QStringLiteral("L"))->SetAsFloat(sequencial_linha);
                v->ParamByName(QStringLiteral("C"))->SetValue(campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->Value());
                v->ParamByName(QStringLiteral("CLI"))->SetValue(campo("CODIGO_CLIENTE")->Value());
                v->ParamByName(QStringLiteral("R"))->SetValue(campo("SEQUENCIAL_REGIAO_VENDA")->Value());
                v->Open();
                f("VALOR_UNITARIO_TABELA")->SetValue(v->Fields(0)->Value());
            } else {
                f("VALOR_UNITARIO_TABELA")->SetAsFloat(p("PRECO_MINIMO_TABELA"));
            }
        }
    }

    // 17-19. What the item adds to the order, against the client's limits.
    const double acrescimo = R2(novo ? valorNovo : valorNovo - valorAntigo);
    // A reduction needs no limit check, but a new item is checked even when it adds 0.
    if (novo || acrescimo > 0) {
        // An empty text means that the limits hold; otherwise the text is the message to show.
        const QString recusa = LimiteUltrapassado(acrescimo, true);
        if (!recusa.isEmpty()) {
            MessageBox(recusa, QStringLiteral(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
            focoItem();
            Abort();
        }
    }
    // The header may still be in browse state, and its fields can be written only in edit or
    // insert.
    if (MainTable->State() == TDataSetState::dsBrowse)
        MainTable->Edit();
    // Runs for reductions as well, so -20.00 lowers the order's total.
    campo("VALOR_TOTAL")->SetAsFloat(campo("VALOR_TOTAL")->AsFloat() + acrescimo);

    // 20. The product belongs to the table.
    {
        auto q = NovaConsulta(QStringLiteral("SELECT /*PRG#270*/ 1 FROM novra_ven.item_preco WHERE sequencial_produto = :P AND sequencial_tabela_preco = :T"));
        q->ParamByName(QStringLiteral("P"))->SetValue(f("SEQUENCIAL_PRODUTO")->Value());
        q->ParamByName(QStringLiteral("T"))->SetValue(tabela);
        q->Open();
        if (q->IsEmpty())
            para(QStringLiteral("Este produto não pertence à esta tabela! "));
    }

    // 21-23. Shipment state.
    if (!boletim) {
        // The outer join with COUNT gives 0 lots for an item that has none, where an inner join
        // would give no row.
        auto q = NovaConsulta(QStringLiteral("SELECT /*PRG#270*/ I.EXPEDIDO, I.QUANTIDADE_EXPEDIDO, I.QUANTIDADE_PESO, COUNT(L.SEQUENCIAL_ITEM_PEDIDO) TEM_ITEM_LOTE\n"
                                             "  FROM NOVRA_VEN.ITEM_PEDIDO I LEFT JOIN NOVRA_VEN.ITEM_PEDIDO_LOTE L ON L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO\n"
                                             " WHERE I.SEQUENCIAL_ITEM_PEDIDO = :ITEM GROUP BY I.EXPEDIDO, I.QUANTIDADE_EXPEDIDO, I.QUANTIDADE_PESO"));
        q->ParamByName(QStringLiteral("ITEM"))->SetValue(f("SEQUENCIAL_ITEM_PEDIDO")->Value());
        q->Open();
        // With lots, the shipped figures are taken back from the database, so the dataset cannot
        // overwrite them with old ones; without lots they are reset to 0. A re-billing order skips
        // this and gets its figures in step 33.
        if (!q->IsEmpty() && q->FieldByName(QStringLiteral("TEM_ITEM_LOTE"))->AsInteger() > 0) {
            f("QUANTIDADE_EXPEDIDO")->SetValue(q->Fields(1)->Value());
            f("QUANTIDADE_PESO")->SetValue(q->Fields(2)->Value());
            f("EXPEDIDO_ITEM")->SetValue(q->Fields(0)->Value());
        } else {
            for (const char *c : {"QUANTIDADE_EXPEDIDO", "QUANTIDADE_PESO", "EXPEDIDO_ITEM"})
                f(c)->SetAsFloat(0);
        }
    }
    // More ordered than the editor's Quantidade means that something is left to ship, so the item
    // is no longer complete. The shipping mode below may still override this.
    if (editor && f("QUANTIDADE")->AsFloat() > editor->Quantidade)
        f("EXPEDIDO_ITEM")->SetAsInteger(0);
    if (!(l && l->ProcessoSimplificadoExpedicaoManual)) {
        const QString modo = f("MODO_EMBARQUE")->AsString();
        // Mode B counts as shipped in any case, also after the reset above. Mode L is set back
        // only while neither pieces nor weight have gone out.
        if (modo == QLatin1String("B"))
            f("EXPEDIDO_ITEM")->SetAsInteger(1);
        else if (modo == QLatin1String("L") && f("QUANTIDADE_EXPEDIDO")->AsFloat() == 0 && f("QUANTIDADE_PESO")->AsFloat() == 0)
            f("EXPEDIDO_ITEM")->SetAsInteger(0);
    }

    // 24-25. The unit price: the campaign's when below it, else cut at 4 places by the database.
    if (u < pf && campanha > 0) {
        f("VALOR_UNITARIO")->SetAsFloat(pf);
    } else {
        auto q = NovaConsulta(QStringLiteral("select /*PRG#270*/ trunc(:valor,4) valor from dual"));
        q->ParamByName(QStringLiteral("valor"))->SetAsFloat(u);
        q->Open();
        f("VALOR_UNITARIO")->SetAsFloat(q->Fields(0)->AsFloat());
    }
    // Tested after the cut, so 0.00004, which turns into 0, is refused too.
    if (f("VALOR_UNITARIO")->AsFloat() == 0) {
        erro(QStringLiteral("O item está com o valor unitário zerado. Verifique!"));
        focoPreco();
        Abort();
    }

    // 26. The billing product's key goes with its code (the item's statements look it up too).
    if (TField *seq = opcional("SEQUENCIAL_PRODUTO_FATURAMENTO")) {
        // Clearing the key together with the code prevents an earlier billing product from staying
        // on the item.
        if (f("CODIGO_PRODUTO_FATURAMENTO")->IsNull())
            seq->Clear();
        else
            seq->SetValue(BuscaValor(QStringLiteral("novra_ven.produto"), QStringLiteral("sequencial_produto"), QStringLiteral("codigo_produto"), QString(),
                                     f("CODIGO_PRODUTO_FATURAMENTO")->Value()));
    }

    // 27-28. The billing unit.
    const QString unidadeFat = f("UNIDADE_MEDIDA_FATURAMENTO")->AsString().trimmed();
    if (!unidadeFat.isEmpty()) {
        // The unit must be among the conversions of the product's material, looked up for the
        // billing product when one is given and otherwise for the item's own.
        auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #271 */ U.DESCRICAO FROM NOVRA_MAT.UNIDADE_MEDIDA U, NOVRA_MAT.CONVERSAO_UNIDADE C, NOVRA_VEN.PRODUTO P\n"
                                             " WHERE U.CODIGO_UNIDADE_MEDIDA = C.UNIDADE_MEDIDA_CONVERSAO AND C.UNIDADE_MEDIDA_CONVERSAO = :CODIGO_UNIDADE_FATURAMENTO\n"
                                             "   AND C.CODIGO_MATERIAL = P.CODIGO_MATERIAL AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO"));
        const QString produtoFat = f("CODIGO_PRODUTO_FATURAMENTO")->AsString().trimmed();
        q->ParamByName(QStringLiteral("CODIGO_UNIDADE_FATURAMENTO"))->SetAsString(unidadeFat);
        q->ParamByName(QStringLiteral("CODIGO_PRODUTO"))->SetAsString(produtoFat.isEmpty() ? f("CODIGO_PRODUTO")->AsString() : produtoFat);
        q->Open();
        if (q->IsEmpty())
            para(QStringLiteral("Unidade de Medida não permitida! É preciso cadastrar esta unidade de medida nas conversões de unidade do cadastro de produto."));
    }
    // A billing criterion in the unit the item already uses is refused, but only while the editor
    // shows that criterion.
    if (editor && editor->vVisualizaCriterioFat == 1 && f("UNIDADE_MEDIDA_FATURAMENTO")->AsString() == editor->vUnidadeMedida) {
        erro(QStringLiteral("A unidade de medida do critério de faturamento tem que ser diferente da unidade de medida informada no folder geral opção \"Tipo de Medida\"."));
        if (editor->DBEdit6->isEnabled() && editor->isVisible())
            editor->SetActiveControl(editor->DBEdit6);
        Abort();
    }

    // 29-30.
    if (editor)
        editor->VerificaExpedicao();
    // The user's right to the commission is checked only for changes to existing items outside
    // re-billing.
    if (!novo && !boletim && editor && !editor->ValidaPermissaoUsuario(f("COMISSAO")->AsFloat()))
        Abort();

    // 31. Orders of the grouping program.
    if (!novo) {
        bool mudou = false;
        // Only changes to these fields count against a grouped order; a new comment or commission,
        // for example, would not. The unit price joins them only while the billing criterion is
        // shown.
        for (const char *c : {"UNIDADE_MEDIDA_FATURAMENTO", "QUANTIDADE_FATURAMENTO", "VALOR_UNITARIO_FATURAMENTO", "SEQUENCIAL_PRODUTO", "QUANTIDADE",
                              "CODIGO_PRODUTO_FATURAMENTO"})
            mudou = mudou || f(c)->Value() != f(c)->OldValue();
        mudou = mudou || (f("VALOR_UNITARIO")->Value() != f("VALOR_UNITARIO")->OldValue() && editor && editor->vVisualizaCriterioFat == 1);
        if (mudou && ValorConfiguracao(QStringLiteral("utiliza_pedido_plataforma")).toString() == QLatin1String("1")) {
            // An order of this kind is locked once a grouped order it went into has an exit note
            // that is not cancelled; grouping alone does not lock it.
            if (campo("PEDIDO_PLATAFORMA")->AsInteger() == 1) {
                auto q = NovaConsulta(QStringLiteral("SELECT /*PRG#270*/ COUNT(*) FROM NOVRA_VEN.DISTRIBUICAO_PEDIDO D\n"
                                                     "  JOIN NOVRA_VEN.ITEM_DISTRIBUICAO_PEDIDO I ON I.ID_DISTRIBUICAO_PEDIDO = D.ID_DISTRIBUICAO_PEDIDO\n"
                                                     "  JOIN NOVRA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO AND NVL(N.SITUACAO, 'X') <> 'C'\n"
                                                     " WHERE I.SEQUENCIAL_PEDIDO = :P"));
                q->ParamByName(QStringLiteral("P"))->SetValue(campo("SEQUENCIAL_PEDIDO")->Value());
                q->Open();
                if (q->Fields(0)->AsInteger() > 0) {
                    erro(QStringLiteral("Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de Pedidos!"));
                    Abort();
                }
            } else {
                // Any other order is locked as soon as it is itself the result of a grouping, with
                // or without a note.
                auto q = NovaConsulta(QStringLiteral("SELECT /*PRG#270*/ 1 FROM NOVRA_VEN.DISTRIBUICAO_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P"));
                q->ParamByName(QStringLiteral("P"))->SetValue(campo("SEQUENCIAL_PEDIDO")->Value());
                q->Open();
                if (!q->IsEmpty()) {
                    erro(QStringLiteral("Alteração não permitida! Este Pedido foi gerado pelo Agrupamento de Pedidos. É necessário Desfazer o Agrupamento para efetuar a "
                                        "alteração!"));
                    Abort();
                }
            }
        }
    }

    // 32. A billed order.
    if (BuscaValor(QStringLiteral("NOVRA_VEN.PEDIDO"), QStringLiteral("SITUACAO"), QStringLiteral("SEQUENCIAL_PEDIDO"), QString(), campo("SEQUENCIAL_PEDIDO")->Value())
            .toString() == QLatin1String("F")) {
        // The situation was read from the table and not from the open header, so billing done
        // meanwhile is noticed.
        erro(QStringLiteral("Alteração não permitida! O Pedido já foi faturado!"));
        Abort();
    }

    // 33. Re-billing quantities.
    if (boletim && (novo || f("QUANTIDADE")->Value() != f("QUANTIDADE")->OldValue())) {
        const double q = f("QUANTIDADE")->AsFloat();
        const double pesoBruto = f("PESO_BRUTO")->AsFloat();
        if (!unidades) {
            f("QUANTIDADE_PESO")->SetAsFloat(q);
            // The pieces follow from the weight: 100 at a gross weight of 12.5 gives 8. A gross
            // weight of 0 gives 0 pieces and avoids the division.
            f("QUANTIDADE_EXPEDIDO")->SetAsFloat(pesoBruto > 0 ? oracle::roundHalfEven(q / pesoBruto, 0) : 0);
        } else {
            f("QUANTIDADE_EXPEDIDO")->SetAsFloat(q);
            const double embalagem = BuscaValor(QStringLiteral("NOVRA_VEN.PRODUTO"), QStringLiteral("QUANTIDADE_EMBALAGEM"), QStringLiteral("SEQUENCIAL_PRODUTO"),
                                                QString(), f("SEQUENCIAL_PRODUTO")->Value())
                                         .toDouble();
            // Weight from pieces: 24 at gross weight 12 with 6 per package gives 24 * 12 / 6 = 48.
            // For unit P, or when no package quantity is registered, it is 24 * 12 = 288.
            f("QUANTIDADE_PESO")->SetAsFloat(f("CODIGO_UNIDADE_MEDIDA")->AsString() == QLatin1String("P") || embalagem == 0 ? q * pesoBruto
                                                                                                                          : q * pesoBruto / embalagem);
        }
        // Needs the QUANTIDADE_EXPEDIDO set just above. A result of 0 or less leaves the stored
        // gross weight alone.
        auto b = NovaConsulta(QStringLiteral("SELECT /*PRG#270*/ novra_ven.peso_bruto_produto(:p_sequencial_produto, :p_peso_refaturar, 0, :p_quantidade_refaturar) FROM DUAL"));
        b->ParamByName(QStringLiteral("p_sequencial_produto"))->SetValue(f("SEQUENCIAL_PRODUTO")->Value());
        b->ParamByName(QStringLiteral("p_peso_refaturar"))->SetAsFloat(q);
        b->ParamByName(QStringLiteral("p_quantidade_refaturar"))->SetAsFloat(f("QUANTIDADE_EXPEDIDO")->AsFloat());
        b->Open();
        if (b->Fields(0)->AsFloat() > 0)
            f("QUANTIDADE_PESO_BRUTO")->SetAsFloat(b->Fields(0)->AsFloat());
    }

    // 34. Items per invoice in country 5860.
    if (v_codigo_pais_empresa == 5860 && v_total_itens_nota > 0) {
        // The item itself is left out and added back as 1, so changing an existing item does not
        // count it twice. With a maximum of 20, 19 others pass and 20 others are refused.
        auto q = NovaConsulta(QStringLiteral("SELECT /*PRG#270*/ COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P AND SEQUENCIAL_ITEM_PEDIDO <> :I"));
        q->ParamByName(QStringLiteral("P"))->SetValue(campo("SEQUENCIAL_PEDIDO")->Value());
        q->ParamByName(QStringLiteral("I"))->SetValue(f("SEQUENCIAL_ITEM_PEDIDO")->Value());
        q->Open();
        if (q->Fields(0)->AsInteger() + 1 > v_total_itens_nota) {
            erro(QStringLiteral("Este pedido excedeu o total de ") + sys::floatToStr(v_total_itens_nota) + QStringLiteral(" itens! Por favor, gere um novo pedido! "));
            focoItem();
            Abort();
        }
    }

    // 35-36. The client's purchase-order data and the auxiliary quantity.
    auto exige = [&](bool falta, const QString &texto, QWidget *edit) {
        if (!falta)
            return;
        aviso(texto);
        if (edit && edit->isEnabled() && editor->isVisible())
            editor->SetActiveControl(edit);
        Abort();
    };
    if (vExigeInfPedidoCompraXML == 1) {
        exige(f("CODIGO_ITEM_PEDIDO_CLIENTE")->AsFloat() <= 0, QStringLiteral("ATENÇÃO! É obrigatório informar o Item Pedido Cliente. Por favor verifique!"),
              editor ? editor->edtItemPedidoCliente : nullptr);
        exige(f("CODIGO_PRODUTO_CLIENTE")->AsString().trimmed().isEmpty(),
              QStringLiteral("ATENÇÃO! É obrigatório informar o Código Produto Cliente. Por favor verifique!"), editor ? editor->edtCodigoProdutoCliente : nullptr);
    }
    // The auxiliary quantity is demanded only for shipping mode B.
    if (vExigeInfQtdeAuxiliar == 1 && f("MODO_EMBARQUE")->AsString() == QLatin1String("B") && f("QUANTIDADE_AUXILIAR")->AsFloat() <= 0)
        exige(true, QStringLiteral("ATENÇÃO! É obrigatório informar a Quantidade Auxiliar. Por favor verifique!"), editor ? editor->DBEdit10 : nullptr);

    // 37. Final values.
    if (!unidades && editor)
        f("PESO_MEDIO_ESTOQUE")->SetAsFloat(editor->xPeso);
    f("QUANTIDADE_ITEM")->SetAsFloat(pecas);
    f("PESO_ITEM")->SetAsFloat(peso);
    // The stored form is the single letter. The earlier tests accept both spellings, so an item
    // already saved as P or U passes through unchanged.
    const QString tipo = f("TIPO_UNIDADE_MEDIDA")->AsString();
    if (tipo == QLatin1String("KG"))
        f("TIPO_UNIDADE_MEDIDA")->SetAsString(QStringLiteral("P"));
    else if (tipo == QLatin1String("UN"))
        f("TIPO_UNIDADE_MEDIDA")->SetAsString(QStringLiteral("U"));
}
