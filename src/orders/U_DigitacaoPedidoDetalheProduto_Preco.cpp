// The item editor's unit price: the lookup in the price table computed by the database, which
// of the returned prices wins, and when a looked-up price replaces what the user typed.
#include "orders/U_DigitacaoPedidoDetalheProduto.h"

#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalhe_SQL.h"

#include <cmath>

namespace {

QString S(const char *t) { return QString::fromUtf8(t); }

// Prices come with 4 decimals, halves to the even.
double quatroCasas(double v) { return std::nearbyint(v * 10000) / 10000; }

// "2", "12,500" or "1.234,500" as a number; NaN when it is none.
double numeroDoRotulo(QString t)
{
    t = t.trimmed();
    // A comma marks the decimal part and makes the dots thousands separators: "1.234,500" becomes
    // "1234.500" and gives 1234.5. Without a comma the dot itself is the decimal point, so "1.234"
    // gives 1.234.
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    // NaN sets a caption that is empty or plain text apart from a real 0. Callers must test it
    // with isnan, because comparisons such as m <= 0 are false for NaN.
    return ok ? v : std::nan("");
}

}  // namespace

// The default is yes: a table that is not found, a table without a type and a type without a
// setting all allow the change. The answer is no just when the type holds a number other than 1.
bool TF_DigitacaoPedidoDetalheProduto::PermiteAlterarPreco(double tabela)
{
    auto q = NovaConsulta(S("SELECT /*PRG# 271*/ NVL(TP.PERMITIR_ALTERAR_PRECO, 1) FROM NOVRA_VEN.TABELA_PRECO T\n"
                            "  LEFT JOIN NOVRA_VEN.TIPO_TABELA TP ON TP.ID_TIPO_TABELA = T.ID_TIPO_TABELA\n"
                            " WHERE T.SEQUENCIAL_TABELA_PRECO = :TABELA"));
    q->ParamByName(S("TABELA"))->SetAsFloat(tabela);
    q->Open();
    return q->IsEmpty() || q->Fields(0)->AsInteger() == 1;
}

// Returns the unit price for the current item, or 0 when the query gives no row. The argument is
// not used: product and table come from sequencial_produto and vSequencialTabelaPreco, which must
// be set beforehand. As side effects it sets v_preco_tabela and the label telling which kind of
// price was applied.
double TF_DigitacaoPedidoDetalheProduto::BuscaPrecoTabela(const QString &)
{
    TQuery *it = item();
    TQuery *p = pedido();
    TF_DigitacaoPedido *l = F_DigitacaoPedido;
    lb_descricao_preco->SetCaption(QString());
    double m = numeroDoRotulo(lbMedia->Caption());
    // The average is computed when the label shows a number that is 0 or less. A label without a
    // number is not recomputed and goes on to the fallback of 1, which leaves the quantity
    // unchanged when multiplied.
    if (!std::isnan(m) && m <= 0) {
        CalculaMedia();
        m = numeroDoRotulo(lbMedia->Caption());
    }
    if (std::isnan(m) || m <= 0)
        m = 1;

    TQuery *q = Q_PPL_TABELA_PRECO;
    q->Close();
    auto par = [q](const char *n) { return q->ParamByName(S(n)); };
    par("SEQ_TABELA_PRECO")->SetAsFloat(vSequencialTabelaPreco);
    par("SEQ_PRODUTO")->SetAsFloat(sequencial_produto);
    // The company of the order screen goes first while its query is open; otherwise the one stored
    // in the order is used.
    par("CODIGO_EMPRESA")->SetValue(l && l->Q_Empresa->Active() ? l->Q_Empresa->FieldByName(S("CODIGO_EMPRESA"))->Value()
                                                                 : p->FieldByName(S("CODIGO_EMPRESA"))->Value());
    par("CODIGO_CLIENTE")->SetValue(p->FieldByName(S("CODIGO_CLIENTE"))->Value());
    par("SEQ_CONDICAO_PAGAMENTO")->SetValue(p->FieldByName(S("SEQUENCIAL_CONDICAO_PAGAMENTO"))->Value());
    par("DATA")->SetValue(p->FieldByName(S("DATA_EMISSAO"))->Value());
    par("SEQUENCIAL_REGIAO_VENDA")->SetValue(p->FieldByName(S("SEQUENCIAL_REGIAO_VENDA"))->Value());
    par("CODIGO_REPRESENTANTE")->SetValue(p->FieldByName(S("CODIGO_REPRESENTANTE"))->Value());
    par("SEQ_ESPECIE_COBRANCA")->SetValue(p->FieldByName(S("ID_ESPECIE_COBRANCA"))->Value());
    // FindField is used because the column may be absent from the order query; the parameter is
    // then set to null.
    TField *secao = p->FindField(S("ID_SECAO_COMERCIAL"));
    par("ID_SECAO_COMERCIAL")->SetValue(secao ? secao->Value() : QVariant());
    par("SEQUENCIAL_LINHA")->SetAsFloat(F_DigitacaoPedidoDetalhe ? F_DigitacaoPedidoDetalhe->sequencial_linha : 0);
    par("SEQUENCIAL_ITEM_PEDIDO")->SetValue(it->FieldByName(S("SEQUENCIAL_ITEM_PEDIDO"))->Value());
    par("ID_CAMPANHA_FIFO")->SetValue(it->FieldByName(S("ID_CAMPANHA_FIFO"))->Value());
    const double quantidade = it->FieldByName(S("QUANTIDADE"))->AsFloat();
    // Quantity and weight exclude each other: the one not used is sent as 0. With negotiated
    // quantity per product mix, the larger of the items' total and the expected quantity counts,
    // so a total of 1200 against 1000 expected sends 1200.
    if (l && l->vExibirQtdeNegociadaMixProduto) {
        par("PESO")->SetAsFloat(0);
        TField *total = F_DigitacaoPedidoDetalhe ? F_DigitacaoPedidoDetalhe->Q_Item_Pedido->FindField(S("TOTAL_QUANTIDADE_ITEM")) : nullptr;
        const double prevista = p->FieldByName(S("QUANTIDADE_PREVISTA"))->AsFloat();
        par("QUANTIDADE_PREVISTA")->SetAsFloat(total && total->AsFloat() > prevista ? total->AsFloat() : prevista);
    } else {
        par("QUANTIDADE_PREVISTA")->SetAsFloat(0);
        // An item measured as "P" already has its weight in QUANTIDADE. Otherwise the quantity is
        // multiplied by the average: 10 units with an average of 12.5 send 125.
        par("PESO")->SetAsFloat(it->FieldByName(S("TIPO_UNIDADE_MEDIDA"))->AsString() == QLatin1String("P") ? quantidade : quantidade * m);
    }
    q->Open();
    // An empty result counts as price 0 in each column, so the choice below needs no separate case
    // for it and ends in 0.
    auto preco = [q](const char *c) { return q->IsEmpty() ? 0.0 : quatroCasas(q->FieldByName(S(c))->AsFloat()); };
    const double minimo = preco("PRECO_MINIMO");
    // A minimum price above 0 takes the place of the table price, both as the fallback below and
    // as the "Valor Tabela" in the label.
    v_preco_tabela = minimo > 0 ? minimo : preco("PRECO_TABELA");
    const QString tabela = FormatFloat(S("###,###,##0.0000"), v_preco_tabela);
    double valor = 0;
    bool liberado = false;
    // The order of precedence is released price, commercial agreement, promotion, table. With
    // table 10, promotion 9 and agreement 8.5 the result is 8.5; a released price of 9.5 wins over
    // these, even though it is higher than the agreement.
    if (preco("PRECO_LIBERADO") > 0) {
        lb_descricao_preco->SetCaption(S("(*Preço Liberado*) - Valor Tabela: ") + tabela);
        valor = preco("PRECO_LIBERADO");
        liberado = true;
    } else if (preco("PRECO_PROMOCAO") > 0) {
        lb_descricao_preco->SetCaption(S("(*Preço Promocional*) - Valor Tabela: ") + tabela);
        valor = preco("PRECO_PROMOCAO");
    }
    if (valor == 0) {
        lb_descricao_preco->SetCaption(QString());
        valor = v_preco_tabela;
    }
    // Tested after the promotion so that it overrides it, label included; the flag liberado keeps
    // it from overriding a released price.
    if (preco("PRECO_ACORDO") > 0 && !liberado) {
        lb_descricao_preco->SetCaption(S("(*Acordo Comercial sobre Preço Tabela*) - Valor Tabela: ") + tabela);
        valor = preco("PRECO_ACORDO");
    }
    return valor;
}

// True just for the value "1"; a null or any other value is false. While it is true, the two
// methods below treat the unit price as one the user does not type, even if AlteraPreco allows it.
bool TF_DigitacaoPedidoDetalheProduto::acrescimoCondicao() const
{
    return pedido()->FieldByName(S("CONDICAO_DESCONTO_ACRESCER"))->AsString().trimmed() == QLatin1String("1");
}

void TF_DigitacaoPedidoDetalheProduto::precoNaSaidaDoProduto()
{
    TQuery *it = item();
    TField *codigo = it->FieldByName(S("CODIGO_PRODUTO"));
    TField *unitario = it->FieldByName(S("VALOR_UNITARIO"));
    const bool usuarioDigita = AlteraPreco && !acrescimoCondicao();
    // With quantity negotiated per item the price is always looked up. In a new item it is looked
    // up unless the user types it. In an existing item it is looked up when the product has
    // changed, whoever sets the price, or when it is empty and the user does not type it. So going
    // from product 100 to 200 replaces a typed price, while leaving 100 unchanged keeps it.
    bool preenche;
    if (F_DigitacaoPedido && F_DigitacaoPedido->vQtdeNegociadaPorItem)
        preenche = true;
    else if (inserindo())
        preenche = !usuarioDigita;
    else
        preenche = (!usuarioDigita && unitario->IsNull()) || codigo->Value().toString() != codigo->OldValue().toString();
    if (preenche)
        unitario->SetAsFloat(BuscaPrecoTabela(codigo->AsString()));
}

void TF_DigitacaoPedidoDetalheProduto::precoNaSaidaDaQuantidade()
{
    TQuery *it = item();
    TField *unitario = it->FieldByName(S("VALOR_UNITARIO"));
    const QString codigo = it->FieldByName(S("CODIGO_PRODUTO"))->AsString();
    const bool usuarioDigita = AlteraPreco && !acrescimoCondicao();
    // The lookup depends on the quantity through the weight it sends, hence a second chance here.
    // A new item needs it just when the auxiliary quantity is required; an existing one just when
    // the price is still empty. In both cases a price the user types is kept.
    bool preenche;
    if (F_DigitacaoPedido && F_DigitacaoPedido->vQtdeNegociadaPorItem)
        preenche = true;
    else if (inserindo())
        preenche = F_DigitacaoPedidoDetalhe && F_DigitacaoPedidoDetalhe->vExigeInfQtdeAuxiliar == 1 && !usuarioDigita;
    else
        preenche = !usuarioDigita && unitario->IsNull();
    if (preenche)
        unitario->SetAsFloat(BuscaPrecoTabela(codigo));
    // Campaign prices depend on the quantity.
    if (it->FieldByName(S("ID_CAMPANHA_FIFO"))->AsFloat() != 0)
        unitario->SetAsFloat(BuscaPrecoTabela(codigo));
}

// Fills the price table combo for the item and sets vSequencialTabelaPreco, which the product
// checks and the price lookup use, so it has to run before them.
void TF_DigitacaoPedidoDetalheProduto::carregaTabelasPreco()
{
    TQuery *p = pedido();
    TQuery *it = item();
    TF_DigitacaoPedidoDetalhe *d = F_DigitacaoPedidoDetalhe;
    // Gives the default both when the order query lacks the column and when the value is null.
    auto doPedido = [p](const char *c, const QVariant &padrao) {
        TField *f = p->FindField(S(c));
        return f && !f->IsNull() ? f->Value() : padrao;
    };
    // The variation of the order must equal that of the table. With 1 the type of negotiated
    // quantity must match too, "I" standing in when the order has none.
    const QVariant variacao = doPedido("VARIACAO_UNIDADE_VENDIDA", 0);
    QString sql = S("SELECT TMP.* FROM (") + (d ? d->alimentaSqlTabelaPreco(S("P")) : QString())
        + S(") TMP WHERE TMP.VARIACAO_UNIDADE_VENDIDA = :VARIACAO_UNIDADE_VENDIDA");
    if (variacao.toInt() == 1)
        sql += S(" AND TMP.TIPO_QTDE_NEGOCIADA = :TIPO_QTDE_NEGOCIADA");
    Q_TabelaPreco->Close();
    Q_TabelaPreco->SQL.SetText(sql);
    // Bound after SetText, because the values belong to the parameters of the new statement.
    if (d)
        d->BindTabelaPreco(Q_TabelaPreco);
    Q_TabelaPreco->ParamByName(S("VARIACAO_UNIDADE_VENDIDA"))->SetValue(variacao);
    // Set under the same condition that added the marker to the text; without it the statement has
    // no such parameter.
    if (variacao.toInt() == 1)
        Q_TabelaPreco->ParamByName(S("TIPO_QTDE_NEGOCIADA"))->SetValue(doPedido("TIPO_QTDE_NEGOCIADA", S("I")));
    Q_TabelaPreco->Open();
    cmbTabelaPreco->SetDataSource(d ? d->DS_Item_Pedido : nullptr);
    cmbTabelaPreco->SetDataField(S("SEQUENCIAL_TABELA_PRECO"));
    TField *daItem = it->FieldByName(S("SEQUENCIAL_TABELA_PRECO"));
    // A new item starts with the table of the order if the list has it, else with the first in the
    // list, and the user may change it. An existing item stays on its own table and the combo is
    // locked.
    if (inserindo()) {
        cmbTabelaPreco->setEnabled(true);
        if (!Q_TabelaPreco->Locate(S("SEQUENCIAL_TABELA_PRECO"), p->FieldByName(S("SEQUENCIAL_TABELA_PRECO"))->Value()))
            Q_TabelaPreco->First();
        if (!Q_TabelaPreco->IsEmpty())
            daItem->SetValue(Q_TabelaPreco->FieldByName(S("SEQUENCIAL_TABELA_PRECO"))->Value());
    } else {
        cmbTabelaPreco->setEnabled(false);
        Q_TabelaPreco->Locate(S("SEQUENCIAL_TABELA_PRECO"), daItem->Value());
    }
    cmbTabelaPreco->reloadList();
    // The key is set after the list is rebuilt from the reopened query, so that it refers to the
    // new rows.
    cmbTabelaPreco->SetKeyValue(daItem->Value());
    const QVariant atual = Q_TabelaPreco->IsEmpty() ? QVariant() : Q_TabelaPreco->FieldByName(S("SEQUENCIAL_TABELA_PRECO"))->Value();
    // With an empty list the table of the order is used, so price lookups still have a table to
    // ask for.
    vSequencialTabelaPreco = atual.isNull() ? p->FieldByName(S("SEQUENCIAL_TABELA_PRECO"))->AsFloat() : atual.toDouble();
}

// Takes over the table picked in the combo. Closing the list and then leaving the combo call this
// twice for one choice; the second call finds the table unchanged and returns, so a product chosen
// in between is not cleared.
void TF_DigitacaoPedidoDetalheProduto::trocaTabelaPreco(bool fechouLista)
{
    const QVariant escolhida = cmbTabelaPreco->KeyValue();
    // A key that is empty or not among the offered tables changes nothing.
    if (escolhida.isNull() || !escolhida.isValid() || !Q_TabelaPreco->Locate(S("SEQUENCIAL_TABELA_PRECO"), escolhida))
        return;
    const double tabela = Q_TabelaPreco->FieldByName(S("SEQUENCIAL_TABELA_PRECO"))->AsFloat();
    if (tabela == vSequencialTabelaPreco)
        return;
    vSequencialTabelaPreco = tabela;
    // The combo is bound to this same field and may have written it already, so it is set just
    // when it differs.
    if (item()->FieldByName(S("SEQUENCIAL_TABELA_PRECO"))->AsFloat() != tabela)
        item()->FieldByName(S("SEQUENCIAL_TABELA_PRECO"))->SetAsFloat(tabela);
    // Another table prices the item again: its product is chosen anew.
    item()->FieldByName(S("CODIGO_PRODUTO"))->Clear();
    item()->FieldByName(S("NOME"))->Clear();
    // Closing the list runs the product exit at once, so that the parts depending on the product
    // follow the cleared code; leaving the combo does not.
    if (fechouLista)
        Codigo_ProdutoExit(Codigo_Produto);
    validaTabelaPrecoItem();
}

void TF_DigitacaoPedidoDetalheProduto::cmbTabelaPrecoCloseUp(QObject *) { trocaTabelaPreco(true); }
void TF_DigitacaoPedidoDetalheProduto::cmbTabelaPrecoExit(QObject *) { trocaTabelaPreco(false); }
