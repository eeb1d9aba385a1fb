// The item editor's commission (proposed by the server, guarded by the user's rights), the FIFO
// campaign an item can be sold under, the market destination of slaughter products and the sales
// order the item is linked to.
#include "orders/U_DigitacaoPedidoDetalheProduto.h"

#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal5.h"
#include "module/U_NOVRA.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalhe_SQL.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The literals hold UTF-8, so fromUtf8 keeps the accents of captions, messages and column titles;
// read as Latin-1, an accented letter such as "ç" would turn into two characters.
QString S(const char *t) { return QString::fromUtf8(t); }

// Hands back the pointer it was given, with its own type, so that a control can be created, named
// and assigned to its member in one expression. Latin-1 is enough because the names passed here
// are plain ASCII.
template <class W>
W *nomeado(W *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// Shows the text and comes back; a caller that must also stop the operation calls Abort itself
// afterwards.
void aviso(const QString &texto) { MessageBox(texto, S("Atenção"), MB_OK | MB_ICONWARNING); }

// The campaigns of the company :EMPRESA valid on :DATA that hold the product code :PRODUTO.
const char *const kCampanhaValida =
    " WHERE C.CODIGO_EMPRESA = :EMPRESA AND TRUNC(:DATA) BETWEEN TRUNC(C.DATA_VIGENCIA_INICIAL) AND TRUNC(C.DATA_VIGENCIA_FINAL)\n"
    "   AND EXISTS (SELECT 1 FROM NOVRA_VEN.CAMPANHA_FIFO_ITEM CI JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = CI.SEQUENCIAL_PRODUTO\n"
    "                WHERE CI.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO AND PR.CODIGO_PRODUTO = :PRODUTO)\n";

}  // namespace

// Creates the commission query and the controls for campaign, destination and sales order, and
// wires their events. It must run before the methods below use Q_Comissao or these controls.
// TabSheet2 must already have a QVBoxLayout, since the new rows are added to it, and DBCheckBox2
// and DBEdit1 must already exist, since they just get their handlers here.
void TF_DigitacaoPedidoDetalheProduto::montaComissao()
{
    // Representative, commission type and company parameters are outer joined, so an order lacking
    // them still gives a row, with null in ID_TIPO_COMISSAO and COMPOSICAO and 0 for the right to
    // alter the commission. The order category is an inner join: without it the query is empty,
    // and the methods below treat that as "no right". MAX keeps the subquery on CONFIG_NOVRA to a
    // single value.
    Q_Comissao = NovaQuery(this, S("Q_Comissao"), S(
        "SELECT /*PRG# 271*/ (SELECT MAX(NVL(C.UTILIZA_COMISSAO_PEDIDO, 0)) FROM NOVRA.CONFIG_NOVRA C) UTILIZA_COMISSAO_PEDIDO,\n"
        "       R.ID_TIPO_COMISSAO, T.COMPOSICAO, NVL(PA.ALTERA_COMISSAO_ITEM_PEDIDO, 0) ALTERA_COMISSAO_ITEM_PEDIDO\n"
        "  FROM NOVRA_VEN.PEDIDO P\n"
        "  JOIN NOVRA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "  LEFT JOIN NOVRA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
        "  LEFT JOIN NOVRA_FIN.TIPO_COMISSAO T ON T.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO\n"
        "  LEFT JOIN NOVRA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
        " WHERE P.SEQUENCIAL_PEDIDO = :sequencial_pedido"));

    // The campaign line of the general tab.
    auto *lc = new QHBoxLayout(PnlItemPedidoCampanhaFIFO);
    lc->setContentsMargins(0, 0, 0, 0);
    // The labels the panel already holds go into the layout before the new controls are created,
    // so they stand at the left of the line.
    for (QObject *o : PnlItemPedidoCampanhaFIFO->children())
        if (auto *l = qobject_cast<TLabel *>(o))
            lc->addWidget(l);
    edtI_CamanhaFIFO = nomeado(new TDBEdit(PnlItemPedidoCampanhaFIFO), "edtI_CamanhaFIFO");
    B_Campanha = nomeado(new TSpeedButton(PnlItemPedidoCampanhaFIFO, S("...")), "B_Campanha");
    DBText13 = nomeado(new TDBText(PnlItemPedidoCampanhaFIFO), "DBText13");
    lc->addWidget(edtI_CamanhaFIFO);
    lc->addWidget(B_Campanha);
    // The stretch factor of 1 gives the description the width the other controls leave over.
    lc->addWidget(DBText13, 1);
    B_Campanha->OnClick = [this](QObject *s) { B_CampanhaClick(s); };
    edtI_CamanhaFIFO->OnExit = [this](QObject *s) { edtI_CamanhaFIFOExit(s); };
    // F3 in the edit does the same as pressing the button, so search, storing and validation
    // follow one path for keyboard and mouse.
    edtI_CamanhaFIFO->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == VK_F3)
            B_Campanha->Click();
    };

    // Destination and sales order on the shipping tab.
    auto *tab = qobject_cast<QVBoxLayout *>(TabSheet2->layout());
    // Builds one row of label, edit, search button and description. The control parameters are
    // references to the member pointers, so the lambda fills the members themselves; they have to
    // be assigned before the event handlers further down are attached to them.
    auto linha = [&](TLabel *&rotulo, const char *nomeRotulo, const QString &texto, TDBEdit *&edit, const char *nomeEdit, TSpeedButton *&botao,
                     const char *nomeBotao, TDBText *&descricao, const char *nomeDescricao) {
        auto *h = new QHBoxLayout;
        rotulo = nomeado(new TLabel(TabSheet2, texto), nomeRotulo);
        edit = nomeado(new TDBEdit(TabSheet2), nomeEdit);
        botao = nomeado(new TSpeedButton(TabSheet2, S("...")), nomeBotao);
        descricao = nomeado(new TDBText(TabSheet2), nomeDescricao);
        h->addWidget(rotulo);
        h->addWidget(edit);
        h->addWidget(botao);
        h->addWidget(descricao, 1);
        tab->addLayout(h);
    };
    linha(Label28, "Label28", S("Mercado Destino"), dbedtDestinoAbate, "dbedtDestinoAbate", btnDestinoAbate, "btnDestinoAbate", DBText15, "DBText15");
    linha(Label18, "Label18", S("Ordem de Venda"), DBEdit9, "DBEdit9", b_OrdemVenda, "b_OrdemVenda", DBText9, "DBText9");
    btnDestinoAbate->OnClick = [this](QObject *s) { btnDestinoAbateClick(s); };
    dbedtDestinoAbate->OnExit = [this](QObject *s) { dbedtDestinoAbateExit(s); };
    dbedtDestinoAbate->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == VK_F3 && btnDestinoAbate->isEnabled())
            btnDestinoAbate->Click();
    };
    b_OrdemVenda->OnClick = [this](QObject *s) { b_OrdemVendaClick(s); };
    DBEdit9->OnExit = [this](QObject *s) { DBEdit9Exit(s); };
    DBEdit9->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == VK_F3 && b_OrdemVenda->isEnabled())
            b_OrdemVenda->Click();
    };
    DBCheckBox2->OnClick = [this](QObject *s) { DBCheckBox2Click(s); };
    DBEdit1->OnExit = [this](QObject *s) { DBEdit1Exit(s); };
}

// ---- Commission -----------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::comissaoNaExibicao()
{
    // Hidden first, so each way out of this method that does not grant the right leaves the
    // commission out of sight.
    for (QWidget *w : {static_cast<QWidget *>(DBEdit1), static_cast<QWidget *>(Label9), static_cast<QWidget *>(Label12)})
        w->hide();
    // While an item is being inserted the controls stay hidden here; ComissaoNaSaidaDoProduto
    // shows them once the product has been left and the rights allow it.
    if (!editando())
        return;
    // The query is closed and opened again so that it runs with the number of the current order
    // and not with that of the one read before.
    Q_Comissao->Close();
    Q_Comissao->ParamByName(S("sequencial_pedido"))->SetValue(pedido()->FieldByName(S("SEQUENCIAL_PEDIDO"))->Value());
    Q_Comissao->Open();
    // Two rights must meet: the employee may see commissions, and the company of the order lets
    // the commission of an item be altered. A missing employee row counts as no right.
    const bool visualiza = !Q_Parametro_Funcionario->IsEmpty() && Q_Parametro_Funcionario->FieldByName(S("PERMITE_VISUALIZAR_COMISSAO"))->AsInteger() == 1;
    if (!Q_Comissao->IsEmpty() && Q_Comissao->FieldByName(S("ALTERA_COMISSAO_ITEM_PEDIDO"))->AsInteger() == 1 && visualiza)
        for (QWidget *w : {static_cast<QWidget *>(DBEdit1), static_cast<QWidget *>(Label9), static_cast<QWidget *>(Label12)})
            w->show();
}

// Runs at the end of the product exit, also when the product code was left empty. It checks the
// same two rights as comissaoNaExibicao, asks the database for the commission of order, product
// and price table, and then either stores it in the item or keeps it just as the reference in
// OldComissao.
void TF_DigitacaoPedidoDetalheProduto::ComissaoNaSaidaDoProduto()
{
    TQuery *it = item();
    Q_Comissao->Close();
    Q_Comissao->ParamByName(S("sequencial_pedido"))->SetValue(pedido()->FieldByName(S("SEQUENCIAL_PEDIDO"))->Value());
    Q_Comissao->Open();
    // The employee's rights are opened once and reused, whereas Q_Comissao is read anew on each
    // exit because it depends on the order.
    if (!Q_Parametro_Funcionario->Active())
        Q_Parametro_Funcionario->Open();
    const bool visualiza = !Q_Parametro_Funcionario->IsEmpty() && Q_Parametro_Funcionario->FieldByName(S("PERMITE_VISUALIZAR_COMISSAO"))->AsInteger() == 1;
    // Without both rights the method ends here: neither COMISSAO nor OldComissao is touched, and
    // the controls keep the visibility they had.
    if (Q_Comissao->IsEmpty() || Q_Comissao->FieldByName(S("ALTERA_COMISSAO_ITEM_PEDIDO"))->AsInteger() != 1 || !visualiza)
        return;
    // MAX makes the subquery give one row in any case, so an unknown product code reaches the
    // function as null and does not break the statement.
    auto q = NovaConsulta(S("SELECT /*PRG# 271*/ novra_ven.pkg_pedido.comissao(:PEDIDO,\n"
                            "       (SELECT MAX(PR.SEQUENCIAL_PRODUTO) FROM NOVRA_VEN.PRODUTO PR WHERE PR.CODIGO_PRODUTO = :PRODUTO), :TABELA) Comissao FROM DUAL"));
    q->ParamByName(S("PEDIDO"))->SetValue(pedido()->FieldByName(S("Sequencial_Pedido"))->Value());
    q->ParamByName(S("PRODUTO"))->SetValue(it->FieldByName(S("codigo_Produto"))->Value());
    q->ParamByName(S("TABELA"))->SetValue(it->FieldByName(S("sequencial_tabela_preco"))->Value());
    q->Open();
    const QVariant c = q->FieldByName(S("Comissao"))->Value();
    // A null commission is an error just when three things hold: the commission is not taken at
    // order level, the representative has a commission type, and the composition of that type is
    // not "R". With type 3 and an empty composition the warning appears and the exit aborts; with
    // no type at all the null passes and becomes 0 below.
    if (c.isNull() && Q_Comissao->FieldByName(S("UTILIZA_COMISSAO_PEDIDO"))->AsInteger() == 0
        && !Q_Comissao->FieldByName(S("ID_TIPO_COMISSAO"))->IsNull() && Q_Comissao->FieldByName(S("COMPOSICAO"))->AsString() != QLatin1String("R")) {
        aviso(S("Verifique a configuração do Tipo de Comissão do Agente: !"));
        Abort();
    }
    const double comissao = c.isNull() ? 0 : c.toDouble();
    // Fields can be written just while the dataset is in insert or edit state, so an item that is
    // merely displayed is put into edit first.
    if (!inserindo() && !editando())
        it->Edit();
    // In a new item the proposal replaces whatever COMISSAO holds, so choosing another product
    // proposes again. In an existing item it just fills an empty field: with 2.5 stored and 3
    // proposed, the item keeps 2.5 while OldComissao becomes 3.
    if (inserindo() || it->FieldByName(S("COMISSAO"))->IsNull()) {
        it->FieldByName(S("COMISSAO"))->SetAsFloat(comissao);
        OldComissao = comissao;
    } else {
        OldComissao = comissao;  // the stored commission stays; only the reference moves
    }
    // Shown last, after the checks and the assignment, so an aborted exit does not bring the
    // controls up.
    for (QWidget *w : {static_cast<QWidget *>(DBEdit1), static_cast<QWidget *>(Label9), static_cast<QWidget *>(Label12)})
        w->show();
}

// ---- FIFO campaign --------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::CampanhaNaSaidaDoProduto()
{
    TQuery *it = item();
    TQuery *p = pedido();
    // Without a product there is nothing to match a campaign against. The panel is hidden, but a
    // campaign number already in the item is left alone on this path.
    if (it->FieldByName(S("CODIGO_PRODUTO"))->IsNull()) {
        PnlItemPedidoCampanhaFIFO->hide();
        return;
    }
    // Beyond company, date and product, the campaign must list the agent of the order and its
    // price table. The conditions refer to the same row C, so one campaign has to meet them
    // together; two campaigns that each meet half of them do not count.
    auto q = NovaConsulta(S("SELECT /*PRG# 271*/ 1 FROM NOVRA_VEN.CAMPANHA_FIFO C\n") + S(kCampanhaValida)
                          + S("   AND EXISTS (SELECT 1 FROM NOVRA_VEN.CAMPANHA_FIFO_REPRESENTANTE CR\n"
                              "                 JOIN NOVRA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE\n"
                              "                 JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
                              "                WHERE CR.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO AND E.CODIGO_ENTIDADE = :AGENTE)\n"
                              "   AND EXISTS (SELECT 1 FROM NOVRA_VEN.CAMPANHA_FIFO_TABELA_PRECO CT\n"
                              "                 JOIN NOVRA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = CT.SEQUENCIAL_TABELA_PRECO\n"
                              "                WHERE CT.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO AND T.NUMERO_TABELA = :NUMERO_TABELA)"));
    q->ParamByName(S("EMPRESA"))->SetValue(p->FieldByName(S("CODIGO_EMPRESA"))->Value());
    q->ParamByName(S("DATA"))->SetValue(p->FieldByName(S("DATA_EMISSAO"))->Value());
    q->ParamByName(S("PRODUTO"))->SetValue(it->FieldByName(S("CODIGO_PRODUTO"))->Value());
    q->ParamByName(S("AGENTE"))->SetValue(p->FieldByName(S("CODIGO_ENTIDADE_REPRESENTANTE"))->Value());
    q->ParamByName(S("NUMERO_TABELA"))->SetValue(p->FieldByName(S("NUMERO_TABELA"))->Value());
    q->Open();
    if (!q->IsEmpty()) {
        PnlItemPedidoCampanhaFIFO->show();
        if (edtI_CamanhaFIFO->isEnabled()) {
            // Called from the product exit: moving on must not run that exit again.
            TNotifyEvent saida = std::move(Codigo_Produto->OnExit);
            // A moved-from handler has no guaranteed content, so it is emptied explicitly before
            // the focus moves.
            Codigo_Produto->OnExit = nullptr;
            SetActiveControl(edtI_CamanhaFIFO);
            // The handler has to be put back, otherwise later exits from the product would run no
            // checks and set no price.
            Codigo_Produto->OnExit = std::move(saida);
        }
    } else {
        PnlItemPedidoCampanhaFIFO->hide();
        // The item is put into edit state just when there is a campaign to clear; otherwise
        // leaving the product would mark an unchanged item as being edited.
        if (!it->FieldByName(S("ID_CAMPANHA_FIFO"))->IsNull()) {
            if (!inserindo() && !editando())
                it->Edit();
            it->FieldByName(S("ID_CAMPANHA_FIFO"))->Clear();
        }
    }
}

// Tells whether the campaign now in the item fits the given product on the issue date of the
// order. Agent and price table are not looked at here, unlike in CampanhaNaSaidaDoProduto.
bool TF_DigitacaoPedidoDetalheProduto::CampanhaValidaParaProduto(const QString &codigo)
{
    TQuery *p = pedido();
    // TRUNC drops the time of day on both sides, so the first and last day count in full: a
    // campaign ending on the 10th still holds for an order issued on the 10th at 15:00. With a
    // null issue date BETWEEN is not true, so no campaign is valid.
    auto q = NovaConsulta(S("SELECT /*PRG# 271*/ 1 FROM NOVRA_VEN.CAMPANHA_FIFO C\n") + S(kCampanhaValida) + S("   AND C.ID_CAMPANHA_FIFO = :CAMPANHA"));
    q->ParamByName(S("EMPRESA"))->SetValue(p->FieldByName(S("CODIGO_EMPRESA"))->Value());
    q->ParamByName(S("DATA"))->SetValue(p->FieldByName(S("DATA_EMISSAO"))->Value());
    q->ParamByName(S("PRODUTO"))->SetAsString(codigo);
    q->ParamByName(S("CAMPANHA"))->SetValue(item()->FieldByName(S("ID_CAMPANHA_FIFO"))->Value());
    q->Open();
    return !q->IsEmpty();
}

// Lets the user pick a campaign from a list limited by company, issue date and product, stores its
// number in the item and passes it through edtI_CamanhaFIFOExit, which validates it and sets
// description and price.
void TF_DigitacaoPedidoDetalheProduto::B_CampanhaClick(QObject *)
{
    TQuery *p = pedido();
    SetActiveControl(edtI_CamanhaFIFO);
    const QString sql = S("SELECT /*PRG# 271*/ C.ID_CAMPANHA_FIFO \"Código\", C.DESCRICAO \"Descrição\", C.DATA_VIGENCIA_INICIAL \"Vigência Inicial\",\n"
                          "       C.DATA_VIGENCIA_FINAL \"Vigência Final\"\n"
                          "  FROM NOVRA_VEN.CAMPANHA_FIFO C\n"
                          " WHERE C.CODIGO_EMPRESA = :PD_EMPRESA AND TRUNC(:PD_DATA) BETWEEN TRUNC(C.DATA_VIGENCIA_INICIAL) AND TRUNC(C.DATA_VIGENCIA_FINAL)\n"
                          "   AND EXISTS (SELECT 1 FROM NOVRA_VEN.CAMPANHA_FIFO_ITEM CI JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = CI.SEQUENCIAL_PRODUTO\n"
                          "                WHERE CI.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO AND PR.CODIGO_PRODUTO = :PD_PRODUTO)\n"
                          " ORDER BY C.DATA_VIGENCIA_INICIAL DESC");
    // The dates are compared with the issue date of the order, not with today, so an older order
    // reopened later still offers the campaigns of its own day.
    const QVariantMap valores{{S("PD_EMPRESA"), p->FieldByName(S("CODIGO_EMPRESA"))->Value()},
                              {S("PD_DATA"), p->FieldByName(S("DATA_EMISSAO"))->Value()},
                              {S("PD_PRODUTO"), item()->FieldByName(S("CODIGO_PRODUTO"))->Value()}};
    F_PesquisaGlobal5->SetCaption(S("Pesquisa Campanha FIFO"));
    QVariant v;
    // The search form is shared, so its caption is restored on both ways out; without the catch,
    // an exception would leave the campaign title on the next search of another kind.
    try {
        v = pedido_detalhe_sql::Pesquisa(sql, valores, 1, 2, 3);
    } catch (...) {
        F_PesquisaGlobal5->SetCaption(S("Pesquisa"));
        throw;
    }
    F_PesquisaGlobal5->SetCaption(S("Pesquisa"));
    // No choice made: the item keeps its campaign and is not put into edit state.
    if (v.isNull() || !v.isValid())
        return;
    if (!inserindo() && !editando())
        item()->Edit();
    item()->FieldByName(S("ID_CAMPANHA_FIFO"))->SetValue(v);
    // Storing the value in code does not leave the edit, so the exit handler is called by hand;
    // otherwise the picked campaign would have neither description nor price.
    edtI_CamanhaFIFOExit(edtI_CamanhaFIFO);
}

// Has three outcomes: a known and valid campaign sets description and unit price, an unknown or
// invalid one warns and keeps the focus, and an empty one just empties the description.
void TF_DigitacaoPedidoDetalheProduto::edtI_CamanhaFIFOExit(QObject *)
{
    TQuery *it = item();
    TField *campanha = it->FieldByName(S("ID_CAMPANHA_FIFO"));
    // A null number reads as 0, so "no campaign" and 0 take the same branch. The unit price is
    // left as it is there.
    if (campanha->AsFloat() != 0) {
        const QVariant descricao = BuscaValor(S("NOVRA_VEN.CAMPANHA_FIFO"), S("DESCRICAO"), S("ID_CAMPANHA_FIFO"), QString(), campanha->Value());
        if (!descricao.isNull()) {
            // The check also fails when the campaign belongs to another company or does not hold
            // the product, not just when the date is outside its period.
            if (!CampanhaValidaParaProduto(it->FieldByName(S("CODIGO_PRODUTO"))->AsString())) {
                aviso(S("Data de vigência da campanha ") + campanha->AsString() + S(" está fora da data de emissão deste pedido!"));
                SetActiveControl(edtI_CamanhaFIFO);
                Abort();
            }
            it->FieldByName(S("DESCRICAO_CAMPANHA"))->SetValue(descricao);
            // Priced after validation, because BuscaPrecoTabela sends the campaign number of the
            // item to the database. The result replaces the unit price present so far.
            it->FieldByName(S("VALOR_UNITARIO"))->SetAsFloat(BuscaPrecoTabela(it->FieldByName(S("CODIGO_PRODUTO"))->AsString()));
        } else if (edtI_CamanhaFIFO->isEnabled() && edtI_CamanhaFIFO->isVisibleTo(this)) {
            // Reached when the user can correct the number. With the edit disabled or hidden, an
            // unknown number passes silently, since focus could not go to the field. isVisibleTo
            // asks about visibility within the editor, whether or not the editor itself is on
            // screen.
            aviso(S("Não foi localizado Campanha. Por favor verifique."));
            it->FieldByName(S("DESCRICAO_CAMPANHA"))->Clear();
            SetActiveControl(edtI_CamanhaFIFO);
            Abort();
        }
    } else {
        it->FieldByName(S("DESCRICAO_CAMPANHA"))->SetAsString(QString());
    }
}

// ---- Destination and sales order --------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::DestinoSegueProduto(bool cco)
{
    // Just the visibility changes here; the destination values of a product that is not "CCO" are
    // cleared by Codigo_ProdutoExit.
    for (QWidget *w : {static_cast<QWidget *>(Label28), static_cast<QWidget *>(dbedtDestinoAbate), static_cast<QWidget *>(btnDestinoAbate),
                       static_cast<QWidget *>(DBText15)})
        w->setVisible(cco);
}

void TF_DigitacaoPedidoDetalheProduto::btnDestinoAbateClick(QObject *)
{
    if (!btnDestinoAbate->isEnabled())
        return;
    SetActiveControl(dbedtDestinoAbate);
    // A null ATIVO counts as active, here and in dbedtDestinoAbateExit. The two conditions must
    // stay alike, or a destination offered in the list would be refused right after being picked.
    const QVariant v = pedido_detalhe_sql::Pesquisa(S("SELECT /*PRG# 271*/ D.ID_DESTINO_ABATE \"Código\", D.DESCRICAO \"Descrição\", D.SIGLA \"Sigla\"\n"
                                                      "  FROM NOVRA_PEC.DESTINO_ABATE D WHERE NVL(D.ATIVO, 1) = 1"),
                                                    {}, 1, 2, 3);
    if (v.isNull() || !v.isValid())
        return;
    if (!inserindo() && !editando())
        item()->Edit();
    item()->FieldByName(S("id_destino_abate"))->SetValue(v);
    // Called directly so that the picked destination gets its description through the same check
    // as a typed one.
    dbedtDestinoAbateExit(dbedtDestinoAbate);
}

void TF_DigitacaoPedidoDetalheProduto::dbedtDestinoAbateExit(QObject *)
{
    TQuery *it = item();
    TField *destino = it->FieldByName(S("id_destino_abate"));
    // An empty destination is allowed: its description is cleared and no check follows.
    if (destino->AsString().trimmed().isEmpty()) {
        it->FieldByName(S("descricao_destino_abate"))->Clear();
        return;
    }
    const QVariant descricao = BuscaValor(S("novra_pec.destino_abate"), S("descricao"), S("id_destino_abate"), S("NVL(ATIVO,1) = 1 "), destino->Value());
    if (descricao.isNull()) {
        aviso(S("Destino Abate não cadastrado ou inativo!"));
        // The refused code is removed before the abort, so an unknown or inactive destination does
        // not stay in the item.
        destino->Clear();
        Abort();
    }
    it->FieldByName(S("descricao_destino_abate"))->SetValue(descricao);
}

// Offers the sales orders that contain the product of the item. It relies on sequencial_produto,
// which Codigo_ProdutoExit sets, so the product has to be chosen first.
void TF_DigitacaoPedidoDetalheProduto::b_OrdemVendaClick(QObject *)
{
    if (!b_OrdemVenda->isEnabled())
        return;
    SetActiveControl(DBEdit9);
    const QVariant v = pedido_detalhe_sql::Pesquisa(S("SELECT /*PRG# 271*/ OV.ID_ORDEM_VENDA \"Código\", OV.DESCRICAO \"Descrição\"\n"
                                                      "  FROM NOVRA_VEN.ORDEM_VENDA OV\n"
                                                      " WHERE EXISTS (SELECT 1 FROM NOVRA_VEN.ORDEM_VENDA_ITEM I\n"
                                                      "                WHERE I.ID_ORDEM_VENDA = OV.ID_ORDEM_VENDA AND I.SEQUENCIAL_PRODUTO = :PD_PRODUTO)"),
                                                    {{S("PD_PRODUTO"), sequencial_produto}}, 1, 2, 3);
    if (v.isNull() || !v.isValid())
        return;
    // Put into edit before the write; DBEdit9Exit also needs this state, because it returns at
    // once for an item that is just displayed.
    if (!inserindo() && !editando())
        item()->Edit();
    item()->FieldByName(S("id_ordem_venda"))->SetValue(v);
    DBEdit9Exit(DBEdit9);
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit9Exit(QObject *)
{
    // Leaving the field while merely viewing an item must not write the description, since that
    // would need an insert or edit state.
    if (!inserindo() && !editando())
        return;
    // A number that is not found is not refused here: the lookup result is stored as it comes,
    // without a warning or an abort.
    item()->FieldByName(S("desc_ordem_venda"))
        ->SetValue(BuscaValor(S("NOVRA_VEN.ORDEM_VENDA"), S("DESCRICAO"), S("ID_ORDEM_VENDA"), QString(), item()->FieldByName(S("ID_ORDEM_VENDA"))->Value()));
}

// While the box is checked the item has no sales order: the controls are disabled and the link is
// cleared. Unchecking just enables them again; a cleared number does not come back.
void TF_DigitacaoPedidoDetalheProduto::DBCheckBox2Click(QObject *)
{
    TQuery *it = item();
    // An item already shipped, with EXPEDIDO other than 0, keeps its link and the state of its
    // controls.
    if (!it || it->FieldByName(S("EXPEDIDO"))->AsInteger() != 0)
        return;
    const bool desativa = DBCheckBox2->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(DBEdit9), static_cast<QWidget *>(DBText9), static_cast<QWidget *>(b_OrdemVenda)})
        w->setEnabled(!desativa);
    SetColor(DBEdit9, desativa ? clr::clMenu : clr::clWindow);
    // The controls follow the box in any state of the dataset, but the fields are cleared just
    // during insert or edit, so displaying an item does not alter it.
    if (desativa && (inserindo() || editando())) {
        it->FieldByName(S("ID_ORDEM_VENDA"))->Clear();
        it->FieldByName(S("DESC_ORDEM_VENDA"))->Clear();
    }
}
