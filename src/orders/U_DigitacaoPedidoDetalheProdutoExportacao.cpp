// Export data of an order item: the drawback number, and for indirect export the incoming notes
// whose goods the item exports, each with its quantity and R.E. number; the quantities must add
// up to the item's before the item editor saves or closes.
#include "orders/U_DigitacaoPedidoDetalheProdutoExportacao.h"

#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/U_DigitacaoPedidoDetalhe_SQL.h"
#include "sys/FormatSettings.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The literals in this unit carry Portuguese accents, so they are decoded as UTF-8; reading them
// as Latin-1 would garble captions and messages such as "Série".
QString S(const char *t) { return QString::fromUtf8(t); }

// Names the widget and hands the same pointer back with its own type, so creation, naming and
// assignment to a field fit in one expression.
template <class W>
W *nomeado(W *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// Shows the message and returns. It does not stop the operation, so a caller that must refuse a
// save or a close has to call Abort() itself afterwards.
void erro(const QString &texto) { MessageBox(texto, S("Erro"), MB_OK | MB_ICONERROR); }

// An incoming note item that entered goods for export.
const char *const kEntradaExportacao = "TRUNC(%1.CODIGO_NATUREZA_OPERACAO) IN (1501, 2501)";

// What billed outgoing notes and the orders not cancelled (but the link `link`) took of the
// material `material` of the note `nota` (SQL expressions).
QString consumido(const QString &nota, const QString &material, const QString &link)
{
    // The result is a bare chain "A - B", not a bracketed sum: callers put " - " before it, so
    // that entered - A - B subtracts both parts. With 100 entered, 30 billed and 20 in orders, 100
    // - 30 - 20 leaves 50. Brackets around the whole text would turn that into 100 - (30 - 20) =
    // 90.
    return S("NVL((SELECT SUM(X.QUANTIDADE_EXPORTADA) FROM NOVRA_MAT.ITEM_NOTA_EXPORTACAO X\n"
             "        JOIN NOVRA_MAT.ITEM_NOTA_SERVICO SV ON SV.SEQUENCIAL_ITEM_NOTA_SERVICO = X.SEQUENCIAL_ITEM_NOTA_SERVICO\n"
             "        JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = SV.SEQUENCIAL_NOTA_SAIDA\n"
             "       WHERE X.SEQUENCIAL_NOTA_ENTRADA = %1 AND X.CODIGO_MATERIAL = %2 AND NS.SITUACAO = 'I'), 0)\n"
             " - NVL((SELECT SUM(E.QUANTIDADE_EXPORTADA) FROM NOVRA_VEN.ITEM_PEDIDO_EXPORTACAO E\n"
             "        JOIN NOVRA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = E.SEQUENCIAL_ITEM_PEDIDO\n"
             "        JOIN NOVRA_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
             "       WHERE E.SEQUENCIAL_NOTA_ENTRADA = %1 AND E.CODIGO_MATERIAL = %2 AND NVL(PE.SITUACAO, ' ') <> 'C'\n"
             "         AND E.ID_ITEM_PEDIDO_EXPORTACAO <> NVL(%3, -1)), 0)")
        .arg(nota, material, link);
}

}  // namespace

namespace exportacao_item {

// Builds the one-row balance query: export entries of the material on the note, less what was
// already taken. The caller binds NOTA, MATERIAL and LINK. Each sum is wrapped in NVL, because a
// SUM over no rows is Null and would turn the whole subtraction into Null.
QString SqlSaldo()
{
    // The %1 of kEntradaExportacao is the table alias, and arg() is applied to that fragment alone
    // before the pieces are joined. TRUNC drops the decimals of the operation code, so 1501.02
    // would count as 1501.
    return S("SELECT NVL((SELECT SUM(IE.QUANTIDADE) FROM NOVRA_MAT.ITEM_ENTRADA IE\n"
             "             WHERE IE.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND IE.CODIGO_MATERIAL = :MATERIAL AND ")
        + S(kEntradaExportacao).arg(S("IE")) + S("), 0)\n - ") + consumido(S(":NOTA"), S(":MATERIAL"), S(":LINK")) + S(" SALDO FROM DUAL");
}

}  // namespace exportacao_item

// ---- The record editor ------------------------------------------------------------------------

TF_DigitacaoPedidoDetalheProdutoExportacao::TF_DigitacaoPedidoDetalheProdutoExportacao(TF_DigitacaoPedidoDetalheProduto *editor)
    : TF_DetailGrid5(editor), m_editor(editor)
{
    setObjectName(S("F_DigitacaoPedidoDetalheProdutoExportacao"));
    SetCaption(S("Detalhe Itens Exportação"));
    // The edits are bound to the item editor's own query, so what is typed here lands in the
    // record that its AfterInsert and BeforePost handlers prepare and check. The data source must
    // therefore exist before this form is constructed.
    TDataSource *ds = editor->DS_ItemPedidoExportacao;
    auto *g = new QGridLayout(Panel_Client);
    DBEditnota = nomeado(new TDBEdit(Panel_Client), "DBEditnota");
    btnNE = nomeado(new TSpeedButton(Panel_Client, S("...")), "btnNE");
    DBTextNota = nomeado(new TDBText(Panel_Client), "DBTextNota");
    DBTextSerie = nomeado(new TDBText(Panel_Client), "DBTextSerie");
    DBTextData = nomeado(new TDBText(Panel_Client), "DBTextData");
    DBTextFornecedor = nomeado(new TDBText(Panel_Client), "DBTextFornecedor");
    DBEditRE = nomeado(new TDBEdit(Panel_Client), "DBEditRE");
    DBEditqtd = nomeado(new TDBEdit(Panel_Client), "DBEditqtd");
    // The array order is the row order on screen, and the first entry has to stay the note key,
    // because the search button is placed beside it at row 0.
    const std::pair<QWidget *, const char *> linhas[] = {{DBEditnota, "Chave Nota de Entrada"}, {DBTextNota, "Nota de Entrada"},
                                                          {DBTextSerie, "Série"},              {DBTextData, "Data de Entrada"},
                                                          {DBTextFornecedor, "Fornecedor"},    {DBEditRE, "Número R.E."},
                                                          {DBEditqtd, "Quantidade Exportada"}};
    int l = 0;
    for (const auto &[w, rotulo] : linhas) {
        g->addWidget(new TLabel(Panel_Client, S(rotulo)), l, 0);
        g->addWidget(w, l, 1);
        ++l;
    }
    g->addWidget(btnNE, 0, 2);
    // These three fields are typed by the user and are written to the link table by the update
    // statements.
    for (auto [e, f] : {std::pair{DBEditnota, "SEQUENCIAL_NOTA_ENTRADA"}, std::pair{DBEditRE, "NUMERO_RE"}, std::pair{DBEditqtd, "QUANTIDADE_EXPORTADA"}}) {
        e->SetDataSource(ds);
        e->SetDataField(S(f));
    }
    // These four come from joined tables and are for display: the insert and update statements
    // leave them out. DBEditnotaExit fills them while a link is being typed, and reopening the
    // query reads them from the database.
    for (auto [t, f] : {std::pair{DBTextNota, "NOTA_ENTRADA"}, std::pair{DBTextSerie, "SERIE"}, std::pair{DBTextData, "DATA_ENTRADA"},
                        std::pair{DBTextFornecedor, "FORNECEDOR"}}) {
        t->SetDataSource(ds);
        t->SetDataField(S(f));
    }
    btnNE->OnClick = [this](QObject *s) { btnNEClick(s); };
    // Leaving the note field runs the lookup, so a key typed by hand gets the same check and the
    // same descriptive texts as one picked from the search.
    DBEditnota->OnExit = [this](QObject *s) { DBEditnotaExit(s); };
    // F3 in the note field is a keyboard route to the search button and goes through its click, so
    // both ways share one handler.
    DBEditnota->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == VK_F3)
            btnNE->Click();
    };
    FirstTabField = DBEditnota;
    resize(460, 260);
}

void TF_DigitacaoPedidoDetalheProdutoExportacao::btnNEClick(QObject *)
{
    // Lets the user pick an incoming note for the product shown in the item editor. The list holds
    // notes with an export entry of the product's material, not yet linked to this item and with a
    // balance above zero. The chosen key goes into the link record and is then looked up as if it
    // had been typed.
    TQuery *q = m_editor->Q_ItemPedidoExportacao;
    const QString produto = m_editor->Codigo_Produto->Text().trimmed();
    SetActiveControl(DBEditnota);
    // Passing the text NULL as the link makes the exclusion NVL(NULL, -1), so no particular link
    // is left out and the saved quantities of open orders count as taken. A note with 100 entered,
    // 60 billed and 40 in such orders has balance 0 and drops out of the list.
    const QString sql =
        S("SELECT /*PRG# 271*/ CODIGO \"Código\", DATA_ENTRADA \"Data Entrada\", ESPECIE \"Espécie\", SERIE \"Série\", DOCUMENTO \"Documento\",\n"
          "       FORNECEDOR \"Fornecedor\", QUANTIDADE \"Quantidade Compra\", UNIDADE \"Unidade Medida\", SALDO \"Saldo\"\n"
          "  FROM (SELECT t.sequencial_nota_entrada CODIGO, t.data_entrada DATA_ENTRADA, n.especie ESPECIE, n.serie SERIE, t.nota_entrada DOCUMENTO,\n"
          "               NVL(TO_CHAR(f.codigo_fornecedor), '') || '-' || NVL(f.razao_social, '') FORNECEDOR, i.quantidade QUANTIDADE,\n"
          "               i.codigo_unidade_medida UNIDADE,\n"
          "               NVL(i.quantidade, 0) - ")
        + consumido(S("t.sequencial_nota_entrada"), S("p.codigo_material"), S("NULL"))
        + S(" SALDO\n"
            "          FROM novra_mat.nota_entrada t\n"
            "          JOIN novra_nfe.nota_fiscal n ON n.id_nota_fiscal = t.id_nota_fiscal\n"
            "          JOIN novra_mat.item_entrada i ON i.sequencial_nota_entrada = t.sequencial_nota_entrada\n"
            "          JOIN novra_mat.material m ON m.codigo_material = i.codigo_material\n"
            "          JOIN novra_ven.produto p ON p.codigo_material = m.codigo_material\n"
            "          LEFT JOIN novra_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor\n"
            "         WHERE ")
        + S(kEntradaExportacao).arg(S("i"))
        + S(" AND p.codigo_produto = :PD_PRODUTO\n"
            "           AND NOT EXISTS (SELECT 1 FROM novra_ven.item_pedido_exportacao e WHERE e.sequencial_item_pedido = :PD_ITEM\n"
            "                            AND e.sequencial_nota_entrada = t.sequencial_nota_entrada AND e.codigo_material = p.codigo_material)) X\n"
            " WHERE SALDO > 0");
    const QVariant v = pedido_detalhe_sql::Pesquisa(
        sql, {{S("PD_PRODUTO"), produto}, {S("PD_ITEM"), m_editor->MainTable->FieldByName(S("SEQUENCIAL_ITEM_PEDIDO"))->Value()}}, 1, 2, 1, false);
    // A cancelled search gives no value; the note already in the record then stays as it was.
    if (v.isNull() || !v.isValid())
        return;
    q->FieldByName(S("sequencial_nota_entrada"))->SetValue(v);
    // Setting the field from code does not move the focus out of the edit, so the exit handler is
    // called directly to check the note and fill in its number, date, series and supplier.
    DBEditnotaExit(DBEditnota);
}

void TF_DigitacaoPedidoDetalheProdutoExportacao::DBEditnotaExit(QObject *)
{
    TQuery *q = m_editor->Q_ItemPedidoExportacao;
    // An empty key is let through here so that the user can leave the field or cancel the form;
    // the balance check before the post is what stops a link without a note.
    if (q->FieldByName(S("sequencial_nota_entrada"))->AsString().trimmed().isEmpty())
        return;
    // The note must have at least one item that entered goods for export, otherwise the query
    // gives no row. Quantities are not looked at here; the balance is compared in BeforePost, once
    // the exported quantity is known.
    auto n = NovaConsulta(S("SELECT /*PRG# 271*/ t.nota_entrada, t.data_entrada, t.serie,\n"
                            "       NVL(TO_CHAR(f.codigo_fornecedor), '') || '-' || NVL(f.razao_social, '') fornecedor\n"
                            "  FROM novra_mat.nota_entrada t\n"
                            "  LEFT JOIN novra_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor\n"
                            " WHERE t.sequencial_nota_entrada = :nota\n"
                            "   AND EXISTS (SELECT 1 FROM novra_mat.item_entrada i WHERE i.sequencial_nota_entrada = t.sequencial_nota_entrada AND ")
                          + S(kEntradaExportacao).arg(S("i")) + S(")"));
    n->ParamByName(S("nota"))->SetValue(q->FieldByName(S("sequencial_nota_entrada"))->Value());
    n->Open();
    if (n->IsEmpty()) {
        MessageBox(S("Atenção, nota não encontrada no sistema ou já foi exportado todo o saldo deste item! Por favor verifique!"), S("Atenção"),
                   MB_OK | MB_ICONWARNING);
        // Leaves before the copy below, so the descriptive fields are not overwritten from an
        // empty result.
        Abort();
    }
    // The same column names are used to read and to write, so they must exist both in this lookup
    // and in the link query. Renaming an alias in one of them breaks the copy.
    for (const char *c : {"nota_entrada", "data_entrada", "serie", "fornecedor"})
        q->FieldByName(S(c))->SetValue(n->FieldByName(S(c))->Value());
}

// ---- The item editor's export tab -------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::montaExportacao()
{
    // Builds the export tab in dependency order: the link query, its update statements, the data
    // source, the widgets, and last the record editor, which takes that data source in its
    // constructor. The left joins keep a link listed even when its note, fiscal document or
    // supplier has no row.
    Q_ItemPedidoExportacao = NovaQuery(this, S("Q_ItemPedidoExportacao"), S(
        "SELECT /*PRG# 271*/ E.ID_ITEM_PEDIDO_EXPORTACAO, E.SEQUENCIAL_ITEM_PEDIDO, E.SEQUENCIAL_NOTA_ENTRADA, E.CODIGO_MATERIAL,\n"
        "       E.QUANTIDADE_EXPORTADA, E.NUMERO_RE, NE.NOTA_ENTRADA, NF.ESPECIE, NVL(NF.SERIE, NE.SERIE) SERIE, NE.DATA_ENTRADA,\n"
        "       NVL(TO_CHAR(F.CODIGO_FORNECEDOR), '') || '-' || NVL(F.RAZAO_SOCIAL, '') FORNECEDOR,\n"
        "       (SELECT SUM(IE.QUANTIDADE) FROM NOVRA_MAT.ITEM_ENTRADA IE\n"
        "         WHERE IE.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA AND IE.CODIGO_MATERIAL = E.CODIGO_MATERIAL) QUANTIDADE\n"
        "  FROM novra_ven.item_pedido_exportacao E\n"
        "  LEFT JOIN NOVRA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA\n"
        "  LEFT JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NE.ID_NOTA_FISCAL\n"
        "  LEFT JOIN NOVRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR\n"
        " WHERE E.SEQUENCIAL_ITEM_PEDIDO = :sequencial_item_pedido\n"
        " ORDER BY E.ID_ITEM_PEDIDO_EXPORTACAO"));
    // Posted changes stay in the dataset's cache until they are applied, and then go through the
    // update object. The joined select cannot be written back directly, so the three statements
    // below name the columns of item_pedido_exportacao alone.
    Q_ItemPedidoExportacao->SetCachedUpdates(true);
    Upd_ItemPedidoExportacao = new TUpdateSQL(this);
    Upd_ItemPedidoExportacao->setObjectName(S("Upd_ItemPedidoExportacao"));
    Upd_ItemPedidoExportacao->InsertSQL.SetText(S(
        "INSERT INTO novra_ven.item_pedido_exportacao (id_item_pedido_exportacao, sequencial_item_pedido, sequencial_nota_entrada, codigo_material,\n"
        "  quantidade_exportada, numero_re)\n"
        "VALUES (:id_item_pedido_exportacao, :sequencial_item_pedido, :sequencial_nota_entrada, :codigo_material, :quantidade_exportada, :numero_re)"));
    // The row is found by the old_ value, the key as it was read, because the key itself is among
    // the columns being set.
    Upd_ItemPedidoExportacao->ModifySQL.SetText(S(
        "UPDATE novra_ven.item_pedido_exportacao SET id_item_pedido_exportacao = :id_item_pedido_exportacao,\n"
        "       sequencial_item_pedido = :sequencial_item_pedido, sequencial_nota_entrada = :sequencial_nota_entrada,\n"
        "       codigo_material = :codigo_material, quantidade_exportada = :quantidade_exportada, numero_re = :numero_re\n"
        " WHERE id_item_pedido_exportacao = :old_id_item_pedido_exportacao"));
    Upd_ItemPedidoExportacao->DeleteSQL.SetText(S("DELETE FROM novra_ven.item_pedido_exportacao WHERE id_item_pedido_exportacao = :old_id_item_pedido_exportacao"));
    Q_ItemPedidoExportacao->SetUpdateObject(Upd_ItemPedidoExportacao);
    DS_ItemPedidoExportacao = new TDataSource(this);
    DS_ItemPedidoExportacao->SetDataSet(Q_ItemPedidoExportacao);
    Q_ItemPedidoExportacao->AfterOpen = [](TDataSet *d) {
        for (const char *c : {"QUANTIDADE_EXPORTADA", "QUANTIDADE"})
            d->FieldByName(S(c))->DisplayFormat = S("###,###0.000");
    };
    // A new link gets its key from the sequence at once, not at the insert in the database, so
    // BeforePost already has a value for LINK. The order item and the material are filled in here
    // too, as the form has no fields for them.
    Q_ItemPedidoExportacao->AfterInsert = [this](TDataSet *d) {
        d->FieldByName(S("id_item_pedido_exportacao"))->SetAsFloat(ProximoSequencial(S("novra_Ven.sq_item_pedido_exportacao")));
        d->FieldByName(S("sequencial_item_pedido"))->SetValue(item()->FieldByName(S("SEQUENCIAL_ITEM_PEDIDO"))->Value());
        d->FieldByName(S("codigo_material"))
            ->SetValue(BuscaValor(S("novra_ven.produto"), S("codigo_material"), S("codigo_produto"), QString(), item()->FieldByName(S("codigo_produto"))->Value()));
    };
    // Last gate before a link enters the cache: R.E. number, then a quantity above zero, then the
    // balance of the note. The first failed check stops the post.
    Q_ItemPedidoExportacao->BeforePost = [this](TDataSet *d) {
        // Shows the reason, puts the focus on the field to correct, and aborts. The checks below
        // have no return of their own: they count on Abort() raising an exception, which leaves
        // the handler and cancels the post.
        auto recusa = [&](const QString &texto, QWidget *foco) {
            erro(texto);
            if (F_Exportacao && foco->isEnabled())
                F_Exportacao->SetActiveControl(foco);
            Abort();
        };
        if (d->FieldByName(S("numero_re"))->AsString().trimmed().isEmpty())
            recusa(S("Atenção! É obrigatório informar o Número Registro de Exportação (R.E.)! Por favor verifique!"), F_Exportacao->DBEditRE);
        const double quantidade = d->FieldByName(S("quantidade_exportada"))->AsFloat();
        if (quantidade <= 0)
            recusa(S("Atenção! A quantidade exportada deve ser maior que zero! Por favor verifique!"), F_Exportacao->DBEditqtd);
        // A link never exports more than what is left of the note's material.
        auto saldo = NovaConsulta(exportacao_item::SqlSaldo());
        // With an empty note the comparisons in the balance query match nothing, so the balance is
        // 0 - 0 - 0 = 0 and a quantity such as 1 is refused.
        saldo->ParamByName(S("NOTA"))->SetValue(d->FieldByName(S("sequencial_nota_entrada"))->Value());
        saldo->ParamByName(S("MATERIAL"))->SetValue(d->FieldByName(S("codigo_material"))->Value());
        // The link's own saved quantity is left out of what was taken. With 100 entered, 40 used
        // by other orders and this link saved with 30, the balance is 60, so the link can be
        // raised from 30 to 60. Without the exclusion it would be 30.
        saldo->ParamByName(S("LINK"))->SetValue(d->FieldByName(S("id_item_pedido_exportacao"))->Value());
        saldo->Open();
        const double resta = saldo->Fields(0)->AsFloat();
        // Half a thousandth of slack absorbs floating-point noise at three decimals: against a
        // balance of 10, 10.0004 passes and 10.001 is refused.
        if (quantidade > resta + 0.0005)
            recusa(S("Atenção! A quantidade exportada é maior que o saldo da nota de entrada (") + FormatFloat(S("###,###0.000"), resta)
                       + S(")! Por favor verifique!"),
                   F_Exportacao->DBEditqtd);
    };

    auto *t = new QVBoxLayout(TabSheetExport);
    auto *cab = new QGridLayout;
    DBTextProdExpo = nomeado(new TDBText(TabSheetExport), "DBTextProdExpo");
    lblqtdexp = nomeado(new TLabel(TabSheetExport, S("Quantidade")), "lblqtdexp");
    lblQuantExpt = nomeado(new TLabel(TabSheetExport), "lblQuantExpt");
    lblpesoexpr = nomeado(new TLabel(TabSheetExport), "lblpesoexpr");
    DBEditdrAWN = nomeado(new TDBEdit(TabSheetExport), "DBEditdrAWN");
    cab->addWidget(new TLabel(TabSheetExport, S("Produto")), 0, 0);
    cab->addWidget(DBTextProdExpo, 0, 1, 1, 3);
    cab->addWidget(lblqtdexp, 1, 0);
    cab->addWidget(lblQuantExpt, 1, 1);
    cab->addWidget(lblpesoexpr, 1, 2);
    cab->addWidget(new TLabel(TabSheetExport, S("Drawnback")), 2, 0);
    cab->addWidget(DBEditdrAWN, 2, 1);
    t->addLayout(cab);
    GroupBoxExp = nomeado(new TGroupBox(TabSheetExport, S("Nota Entrada Referenciada (Exportação Indireta)")), "GroupBoxExp");
    auto *ge = new QVBoxLayout(GroupBoxExp);
    auto *barra = new QHBoxLayout;
    // The panel exists already; it is moved into the group box so that its buttons appear and
    // disappear together with the grid.
    Panel5expindireta->setParent(GroupBoxExp);
    auto *lb = new QHBoxLayout(Panel5expindireta);
    // The button is passed as a reference to the pointer, so the member itself is assigned. The
    // handler captures the method pointer by value, because the parameter is gone by the time the
    // button is clicked.
    auto botao = [&](TSpeedButton *&b, const char *nome, const char *dica, void (TF_DigitacaoPedidoDetalheProduto::*acao)(QObject *)) {
        b = nomeado(new TSpeedButton(Panel5expindireta, QString()), nome);
        b->setToolTip(S(dica));
        b->setText(S(dica));
        b->OnClick = [this, acao](QObject *s) { (this->*acao)(s); };
        lb->addWidget(b);
    };
    botao(btnincluiNEEXP, "btnincluiNEEXP", "Inclui Nota Referenciada", &TF_DigitacaoPedidoDetalheProduto::btnincluiNEEXPClick);
    botao(btnAlteraItemExp, "btnAlteraItemExp", "Altera Nota Relacionada de exportação", &TF_DigitacaoPedidoDetalheProduto::btnAlteraItemExpClick);
    botao(btnexcluiItemExp, "btnexcluiItemExp", "Exclui Nota Relacionada de Exportação", &TF_DigitacaoPedidoDetalheProduto::btnexcluiItemExpClick);
    barra->addWidget(Panel5expindireta);
    barra->addStretch(1);
    ge->addLayout(barra);
    cxGridExportacao = nomeado(new TDBGrid(GroupBoxExp), "cxGridExportacao");
    // The grid is for viewing; links are changed through the record editor opened by the three
    // buttons.
    cxGridExportacao->SetReadOnly(true);
    const std::pair<const char *, const char *> colunas[] = {{"ESPECIE", "Espécie"},       {"SERIE", "Série"},
                                                             {"NOTA_ENTRADA", "Documento"}, {"FORNECEDOR", "Fornecedor"},
                                                             {"DATA_ENTRADA", "Emissão"},   {"QUANTIDADE", "Qtd. Compra"},
                                                             {"QUANTIDADE_EXPORTADA", "Qtd. Exportada"}, {"NUMERO_RE", "Nro. RE"}};
    for (const auto &[c, titulo] : colunas)
        cxGridExportacao->AddColumn(S(c), S(titulo), 80);
    cxGridExportacao->SetDataSource(DS_ItemPedidoExportacao);
    ge->addWidget(cxGridExportacao, 1);
    t->addWidget(GroupBoxExp, 1);
    // Has to come after the data source is created, since the editor's constructor reads it from
    // this form.
    F_Exportacao = new TF_DigitacaoPedidoDetalheProdutoExportacao(this);
    // The quantity shown on the export tab is a plain label, not bound to a field, so it is
    // recomputed when the user changes tabs.
    PageControl1->OnChange = [this](QObject *s) { PageControl1Change(s); };
}

void TF_DigitacaoPedidoDetalheProduto::ConfiguraAbaExportacao()
{
    // Hidden first, so that each early return below leaves the notes group hidden.
    // validaQuantidadeExpIndireta reads that state as "not an indirect export" and skips its
    // check.
    GroupBoxExp->hide();
    if (ValorConfiguracao(S("utiliza_exportacao")).toInt() != 0) {
        TabSheetExport->SetTabVisible(false);
        return;
    }
    // Without an open order the category stays Null, the query below finds no row, and the tab is
    // hidden.
    QVariant categoria;
    if (F_DigitacaoPedido && F_DigitacaoPedido->MainTable)
        categoria = F_DigitacaoPedido->MainTable->FieldByName(S("sequencial_categoria_pedido"))->Value();
    auto c = NovaConsulta(S("SELECT /*PRG# 271*/ NVL(venda_exportacao_indireta, 0) venda_exportacao_indireta, SUB_OPERACAO\n"
                            "  FROM novra_ven.categoria_pedido WHERE sequencial_categoria_pedido = :categoria"));
    c->ParamByName(S("categoria"))->SetValue(categoria);
    c->Open();
    if (c->IsEmpty() || c->FieldByName(S("SUB_OPERACAO"))->AsString() != QLatin1String("EXP")) {
        TabSheetExport->SetTabVisible(false);
        return;
    }
    TabSheetExport->SetTabVisible(true);
    // An export category that is not indirect keeps the tab, with the product and the drawback
    // number, but without the notes group and its quantity check.
    if (c->FieldByName(S("venda_exportacao_indireta"))->AsInteger() != 1)
        return;
    GroupBoxExp->show();
    // The query is closed before its parameter changes, so the grid shows the links of the current
    // item and not those of the one opened before.
    Q_ItemPedidoExportacao->Close();
    Q_ItemPedidoExportacao->ParamByName(S("sequencial_item_pedido"))->SetValue(item()->FieldByName(S("SEQUENCIAL_ITEM_PEDIDO"))->Value());
    Q_ItemPedidoExportacao->Open();
    // A field can be assigned only while the record is being inserted or edited, and the
    // comparison avoids marking the item as changed when the mode is already B.
    if ((inserindo() || editando()) && item()->FieldByName(S("MODO_EMBARQUE"))->AsString() != QLatin1String("B"))
        item()->FieldByName(S("MODO_EMBARQUE"))->SetAsString(S("B"));
    AdrockDBRadioGroup2->SetItemIndex(1);
    AdrockDBRadioGroup2->setEnabled(false);
}

// Compares the sum of the saved links with the item's quantity and aborts on a difference, which
// stops the caller's save or close. It applies to indirect export on orders that are not closed.
// The sum comes from the table, so links still in the cache do not count.
void TF_DigitacaoPedidoDetalheProduto::validaQuantidadeExpIndireta()
{
    TQuery *it = item();
    TQuery *p = pedido();
    // isHidden() is true just when the group itself was hidden, whereas isVisible() would also be
    // false while another tab is in front, and the check would then be skipped.
    if (!it || !p || !TabSheetExport->TabVisible() || GroupBoxExp->isHidden() || p->FieldByName(S("FECHADO"))->AsInteger() != 0)
        return;
    double b = it->FieldByName(S("PESO_MEDIO"))->AsFloat();
    // An item counted in units without an average weight takes the weight from the database: the
    // stock average stored on the item, or else the product's net weight.
    if (dbRgTipoUnidadeMedida->ItemIndex() == 0 && b == 0) {
        auto q = NovaConsulta(S("SELECT /*PRG# 271*/ nvl(it.peso_medio_estoque,pr.peso_liquido) FROM NOVRA_VEN.ITEM_PEDIDO it\n"
                                "  JOIN NOVRA_VEN.PRODUTO pr ON pr.sequencial_produto = it.sequencial_produto WHERE it.sequencial_item_pedido = :item"));
        q->ParamByName(S("item"))->SetValue(it->FieldByName(S("SEQUENCIAL_ITEM_PEDIDO"))->Value());
        q->Open();
        b = q->IsEmpty() ? 0 : q->Fields(0)->AsFloat();
    }
    // With radio index 1 the quantity is used as it stands; otherwise units are converted by
    // weight, so 10 units at 2.5 are compared as 25.
    const double quantidade = dbRgTipoUnidadeMedida->ItemIndex() == 1 ? it->FieldByName(S("QUANTIDADE"))->AsFloat()
                                                                       : it->FieldByName(S("QUANTIDADE_ITEM"))->AsFloat() * b;
    auto t = NovaConsulta(S("SELECT /*PRG# 271*/ ROUND(NVL(SUM(quantidade_exportada), 0), 3) totalItem,\n"
                            "       ROUND(NVL(SUM(quantidade_exportada), 0), 3) - :quantidade totalExportado\n"
                            "  FROM novra_ven.item_pedido_exportacao WHERE sequencial_item_pedido = :item"));
    t->ParamByName(S("quantidade"))->SetAsFloat(quantidade);
    t->ParamByName(S("item"))->SetValue(it->FieldByName(S("SEQUENCIAL_ITEM_PEDIDO"))->Value());
    t->Open();
    const double totalItem = t->FieldByName(S("totalItem"))->AsFloat();
    // Despite its name this is a difference, exported minus ordered: 120 exported against 100
    // gives 20, reported as "maior"; 80 gives -20, reported as "menor"; 0 passes.
    const double totalExportado = t->FieldByName(S("totalExportado"))->AsFloat();
    if (totalExportado == 0)
        return;
    const QString partes = S(" Quantidade exportada:") + sys::floatToStr(totalItem) + S(", Quantidade do pedido:") + sys::floatToStr(quantidade)
        + S(".  Por Favor verifique!");
    erro(S("Atenção! Na aba exportação, a quantidade informada que será exportada está ") + (totalExportado > 0 ? S("maior") : S("menor"))
         + S(" que a quantidade do item do Pedido!") + partes);
    FocaEditAposMensagem();
    Abort();
}

// Refreshes the quantity label of the export tab, using the same two cases as
// validaQuantidadeExpIndireta: the quantity itself for radio index 1, units times weight
// otherwise.
void TF_DigitacaoPedidoDetalheProduto::PageControl1Change(QObject *)
{
    TQuery *it = item();
    if (!it)
        return;
    if (dbRgTipoUnidadeMedida->ItemIndex() == 1) {
        lblpesoexpr->SetCaption(S("Quilos"));
        lblQuantExpt->SetCaption(it->FieldByName(S("QUANTIDADE"))->AsString());
        return;
    }
    double peso = it->FieldByName(S("PESO_MEDIO"))->AsFloat();
    const QString tipo = it->FieldByName(S("TIPO_UNIDADE_MEDIDA"))->AsString();
    if ((tipo == QLatin1String("UN") || tipo == QLatin1String("U")) && peso == 0) {
        // The weight query below joins on the item's row in the database, so an item still being
        // typed is saved first and then put back into edit mode for the user to go on.
        if (inserindo() || editando()) {
            Grava();
            it->Edit();
            it->FieldByName(S("TIPO_UNIDADE_MEDIDA"))->SetAsString(S("U"));
        }
        auto q = NovaConsulta(S("SELECT /*PRG# 271*/ nvl(it.peso_medio_estoque,pr.peso_liquido) FROM NOVRA_VEN.ITEM_PEDIDO it\n"
                                "  JOIN NOVRA_VEN.PRODUTO pr ON pr.sequencial_produto = it.sequencial_produto WHERE it.sequencial_item_pedido = :item"));
        q->ParamByName(S("item"))->SetValue(it->FieldByName(S("SEQUENCIAL_ITEM_PEDIDO"))->Value());
        q->Open();
        // When neither row is found the weight stays 0, and the label shows 0 instead of failing.
        peso = q->IsEmpty() ? 0 : q->Fields(0)->AsFloat();
    }
    lblpesoexpr->SetCaption(S("Unidade"));
    lblQuantExpt->SetCaption(sys::floatToStr(it->FieldByName(S("QUANTIDADE_ITEM"))->AsFloat() * peso));
}

namespace {

// Reads the links of the given item again from the database. This also brings in the columns that
// the record editor does not fill, such as ESPECIE and the purchased QUANTIDADE.
void reabreLinks(TQuery *q, TQuery *item)
{
    q->Close();
    q->ParamByName(S("sequencial_item_pedido"))->SetValue(item->FieldByName(S("SEQUENCIAL_ITEM_PEDIDO"))->Value());
    q->Open();
}

}  // namespace

void TF_DigitacaoPedidoDetalheProduto::btnincluiNEEXPClick(QObject *)
{
    // The item is saved before a link is added, because the link row refers to it by
    // SEQUENCIAL_ITEM_PEDIDO.
    GravaItemAntes();
    if (!Q_ItemPedidoExportacao->Active())
        reabreLinks(Q_ItemPedidoExportacao, item());
    try {
        F_Exportacao->NovoRegistro(Q_ItemPedidoExportacao);
    } catch (...) {
        // Reopened on failure too, so the grid goes back to what the table holds and does not keep
        // a half-typed record; the exception then continues to the caller.
        reabreLinks(Q_ItemPedidoExportacao, item());
        throw;
    }
    reabreLinks(Q_ItemPedidoExportacao, item());
}

void TF_DigitacaoPedidoDetalheProduto::btnAlteraItemExpClick(QObject *)
{
    if (!Q_ItemPedidoExportacao->Active() || Q_ItemPedidoExportacao->IsEmpty())
        return;
    // The key is noted before the item is saved, since the save may move or reopen the links;
    // Locate then returns to the row the user had chosen, so that the editor does not open another
    // one.
    const QVariant atual = Q_ItemPedidoExportacao->FieldByName(S("ID_ITEM_PEDIDO_EXPORTACAO"))->Value();
    GravaItemAntes();
    Q_ItemPedidoExportacao->Locate(S("ID_ITEM_PEDIDO_EXPORTACAO"), atual);
    try {
        F_Exportacao->AlteraRegistro(Q_ItemPedidoExportacao);
    } catch (...) {
        reabreLinks(Q_ItemPedidoExportacao, item());
        throw;
    }
    reabreLinks(Q_ItemPedidoExportacao, item());
}

void TF_DigitacaoPedidoDetalheProduto::btnexcluiItemExpClick(QObject *)
{
    if (!Q_ItemPedidoExportacao->Active() || Q_ItemPedidoExportacao->IsEmpty())
        return;
    // Same precaution as when altering, and more important here: the deletion acts on the current
    // row, so the cursor has to be back on the chosen link first.
    const QVariant atual = Q_ItemPedidoExportacao->FieldByName(S("ID_ITEM_PEDIDO_EXPORTACAO"))->Value();
    GravaItemAntes();
    Q_ItemPedidoExportacao->Locate(S("ID_ITEM_PEDIDO_EXPORTACAO"), atual);
    try {
        F_Exportacao->ExcluiRegistro(Q_ItemPedidoExportacao, true, 0);
    } catch (...) {
        reabreLinks(Q_ItemPedidoExportacao, item());
        throw;
    }
    // Reloads the list after the deletion dialog, whether or not the user went through with it, so
    // the grid matches the table.
    reabreLinks(Q_ItemPedidoExportacao, item());
}
