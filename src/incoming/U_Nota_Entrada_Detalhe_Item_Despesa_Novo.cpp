/*
 * Loads unlinked trip expenses into a cached query and turns the ticked rows into cost lines of
 * one note item. The ticks live only in the query's SELECIONADO column: the grid and the marking
 * buttons post them to the cache, and each post recomputes the total. A search builds one SQL
 * condition from the chosen column, operator and text, then AplicaFiltro swaps the query text and
 * reopens it. Saving checks the ticked rows first, then writes the lines and links in one
 * transaction. The supplier and company parameters must be filled before the query opens, and the
 * four item values before saving.
 */
#include "incoming/U_Nota_Entrada_Detalhe_Item_Despesa_Novo.h"

#include "db/DataSource.h"
#include "db/DatabaseError.h"
#include "framework/U_FiltroGlobal.h"
#include "framework/U_PesquisaGlobal.h"
#include "framework/UnidadeTrabalho.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>

// Nothing here assigns this pointer; the destructor clears it when it still points to the form
// being destroyed.
TF_Nota_Entrada_Detalhe_Item_Despesa_Novo *F_Nota_Entrada_Detalhe_Item_Despesa_Novo = nullptr;

namespace {

// Shorthand for a field by name. Latin-1 conversion is enough because the names passed in are
// plain ASCII.
TField *de(TDataSet *ds, const char *nome) { return ds->FieldByName(QString::fromLatin1(nome)); }
// Fixed Brazilian format whatever the machine's settings: 1234.5 shows as "1.234,50" in the total,
// and typed numbers are read by the same rules.
QLocale local() { return QLocale(QLocale::Portuguese, QLocale::Brazil); }

}  // namespace

TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::TF_Nota_Entrada_Detalhe_Item_Despesa_Novo(QWidget *owner) : TF_EntryGrid2(owner)
{
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_Item_Despesa_Novo"));
    SetCaption(QStringLiteral("Distribuição Financiera de Despesa"));
    // The outer SELECT turns aliases such as despesa_valor and descricao_bem into real columns, so
    // a WHERE outside the subquery can name them as the grid does. selecionado is a constant 0,
    // not a table column, so each opening starts with nothing ticked. The company test on c sits
    // in the WHERE, so an expense without a matching account is left out despite the LEFT JOIN.
    Q_ViagemDespesa = NovaQuery(this, QStringLiteral("Q_ViagemDespesa"),
                                QStringLiteral("SELECT * FROM (\n"
                                               "SELECT /*PRG #1757*/ d.id_cte_viagem, d.id_cte_viagem_despesa, d.id_objeto_custo_item_entrada, d.quantidade,\n"
                                               "       d.valor despesa_valor, b.id_bem, b.descricao descricao_bem, c.codigo_conta_contabil, c.conta conta_contabil,\n"
                                               "       c.descricao descricao_conta, o.codigo_objeto_custo, o.descricao descricao_obj_custo, 0 selecionado\n"
                                               "  FROM novra_fis.cte_viagem_despesa d\n"
                                               "  LEFT JOIN novra_fis.bem b ON b.id_bem = d.id_bem\n"
                                               "  LEFT JOIN novra_fis.conta_contabil c ON c.codigo_conta_contabil = d.codigo_conta_contabil\n"
                                               "  LEFT JOIN novra_ger.objeto_custo o ON o.codigo_objeto_custo = d.codigo_objeto_custo\n"
                                               " WHERE d.codigo_fornecedor = :codigo_fornecedor AND c.codigo_empresa = :codigo_empresa\n"
                                               "   AND d.id_objeto_custo_item_entrada IS NULL) x"));
    UpdateSQL1 = new TUpdateSQL(this);
    UpdateSQL1->setObjectName(QStringLiteral("UpdateSQL1"));
    // Only the link column is written back. A changed SELECIONADO or DESPESA_VALOR stays in the
    // cache and never reaches the expense row. OLD_ takes the key as it was when the row was read.
    UpdateSQL1->ModifySQL.SetText(QStringLiteral("UPDATE /*PRG #1757*/ novra_fis.cte_viagem_despesa SET id_objeto_custo_item_entrada = :id_objeto_custo_item_entrada\n"
                                                 " WHERE id_cte_viagem_despesa = :OLD_id_cte_viagem_despesa"));
    Q_ViagemDespesa->SetUpdateObject(UpdateSQL1);
    // With cached updates a Post changes memory only; the database sees nothing until
    // btnGravarClick calls ApplyUpdates. Without this, ticking a row would already run the UPDATE.
    Q_ViagemDespesa->SetCachedUpdates(true);
    Q_ViagemDespesa->AfterOpen = [this](TDataSet *ds) { Q_ViagemDespesaAfterOpen(ds); };
    // Ticks from the grid and from marca both end in a Post, so this one hook keeps the total
    // current for both.
    Q_ViagemDespesa->AfterPost = [this](TDataSet *) { ds_ViagemDespesaUpdateData(); };
    ds_ViagemDespesa = new TDataSource(this);
    ds_ViagemDespesa->setObjectName(QStringLiteral("ds_ViagemDespesa"));
    ds_ViagemDespesa->SetDataSet(Q_ViagemDespesa);

    auto *l = new QVBoxLayout(Panel_Client);
    auto *busca = new QHBoxLayout;
    busca->addWidget(new TLabel(Panel_Client, QStringLiteral("&Campo")));
    ComboCampo = new TComboBox(Panel_Client);
    ComboCampo->setObjectName(QStringLiteral("ComboCampo"));
    busca->addWidget(ComboCampo);
    busca->addWidget(new TLabel(Panel_Client, QStringLiteral("&Operador")));
    ComboBox2 = new TComboBox(Panel_Client);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->SetItems({QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("="), QStringLiteral("<"),
                         QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")});
    busca->addWidget(ComboBox2);
    busca->addWidget(new TLabel(Panel_Client, QStringLiteral("Co&nteúdo")));
    edPesquisa = new TEdit(Panel_Client);
    edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
    busca->addWidget(edPesquisa, 1);
    l->addLayout(busca);

    grdClientes = new TcxGrid(Panel_Client);
    grdClientes->setObjectName(QStringLiteral("grdClientes"));
    grdClientesDBBandedTableView1 = AddBandedView(grdClientes);
    grdClientesDBBandedTableView1->setObjectName(QStringLiteral("grdClientesDBBandedTableView1"));
    auto &v = *grdClientesDBBandedTableView1;
    // The first argument of AddColumn below is the index of these bands in the order they are
    // added, so inserting a band in the middle means renumbering the columns after it.
    v.AddBand(QString());
    v.AddBand(QStringLiteral("Veículo"));
    v.AddBand(QStringLiteral("Conta contábil"));
    v.AddBand(QStringLiteral("Objeto de Custo"));
    v.AddBand(QString());
    TcxGridDBColumn &sel = v.AddColumn(0, QStringLiteral("SELECIONADO"), QStringLiteral("Selecionado"), 70);
    sel.CheckBox = true;
    sel.Editing = true;
    v.AddColumn(0, QStringLiteral("ID_CTE_VIAGEM"), QStringLiteral("Viagem"), 60);
    v.AddColumn(1, QStringLiteral("ID_BEM"), QStringLiteral("Cód. Veiculo"), 70);
    v.AddColumn(1, QStringLiteral("DESCRICAO_BEM"), QStringLiteral("Descrição Veiculo"), 150);
    v.AddColumn(2, QStringLiteral("CONTA_CONTABIL"), QStringLiteral("Conta"), 80);
    v.AddColumn(2, QStringLiteral("DESCRICAO_CONTA"), QStringLiteral("Descrição Conta"), 150);
    v.AddColumn(3, QStringLiteral("CODIGO_OBJETO_CUSTO"), QStringLiteral("Cód. Obj. Custo"), 70);
    v.AddColumn(3, QStringLiteral("DESCRICAO_OBJ_CUSTO"), QStringLiteral("Descrição Objeto Custo"), 150);
    TcxGridDBColumn &valor = v.AddColumn(4, QStringLiteral("DESPESA_VALOR"), QStringLiteral("Valor Despesa"), 90);
    // The user may change the amount before saving. The new line takes the changed value, while
    // the expense keeps its own.
    valor.Editing = true;
    valor.FooterKind = TcxSummaryKind::skSum;
    valor.FooterFormat = QStringLiteral(" ,0.00;- ,0.00");
    v.BandsChanged();
    v.SetDataSource(ds_ViagemDespesa);
    cxGridBandTV = grdClientesDBBandedTableView1;
    l->addWidget(grdClientes, 1);

    auto *baixo = new QHBoxLayout;
    baixo->addWidget(new TLabel(Panel_Client, QStringLiteral("Total Selecionado:")));
    lblTotal = new TLabel(Panel_Client, QString());
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    baixo->addWidget(lblTotal);
    baixo->addStretch(1);
    // botao is a reference to the member pointer, so the assignment in the loop fills the form's
    // own fields. The captions go through fromUtf8 because "Inverter Seleção" is not ASCII.
    const struct {
        TSpeedButton *&botao;
        const char *nome, *caption;
    } botoes[] = {{btnMarcarTodosImportar, "btnMarcarTodosImportar", "Selecionar Todos"},
                  {btnDesmarcarTodosImportar, "btnDesmarcarTodosImportar", "Desmarcar Todos"},
                  {btnInverterTodosImportar, "btnInverterTodosImportar", "Inverter Seleção"}};
    for (const auto &b : botoes) {
        b.botao = new TSpeedButton(Panel_Client, QString::fromUtf8(b.caption));
        b.botao->setObjectName(QString::fromLatin1(b.nome));
        baixo->addWidget(b.botao);
    }
    l->addLayout(baixo);
    btnGravar = ToolBar1->AddButton(QStringLiteral("btnGravar"), QStringLiteral("&Grava"));
    btnLocalizar = ToolBar1->AddButton(QStringLiteral("btnLocalizar"), QStringLiteral("&Localizar"));

    btnMarcarTodosImportar->OnClick = [this](QObject *s) { btnMarcarTodosImportarClick(s); };
    btnDesmarcarTodosImportar->OnClick = [this](QObject *s) { btnDesmarcarTodosImportarClick(s); };
    btnInverterTodosImportar->OnClick = [this](QObject *s) { btnInverterTodosImportarClick(s); };
    btnGravar->OnClick = [this](QObject *s) { btnGravarClick(s); };
    btnLocalizar->OnClick = [this](QObject *s) { btnLocalizarClick(s); };
    edPesquisa->OnExit = [this](QObject *s) { edPesquisaExit(s); };
    resize(900, 480);
}

TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::~TF_Nota_Entrada_Detalhe_Item_Despesa_Novo()
{
    // Another instance may own the global by now, so it is cleared only when it points to this
    // form.
    if (F_Nota_Entrada_Detalhe_Item_Despesa_Novo == this)
        F_Nota_Entrada_Detalhe_Item_Despesa_Novo = nullptr;
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::FormCreate()
{
    TF_EntryGrid2::FormCreate();
    MainTable = Q_ViagemDespesa;
    // Only this picker's own buttons: the list's new, change, delete, filter and print go.
    for (QWidget *w : std::initializer_list<QWidget *>{B_Novo, B_Altera, B_Exclui, B_Filtro, B_Print})
        w->setVisible(false);
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::FormShow()
{
    TF_EntryGrid2::FormShow();
    QStringList titulos;
    // The combo holds captions, not field names; btnLocalizarClick finds the column again by
    // comparing captions, so these must stay unique in the grid.
    for (int c : grdClientesDBBandedTableView1->ColumnsInBandOrder(false))
        titulos << grdClientesDBBandedTableView1->Columns[size_t(c)].Caption;
    ComboCampo->SetItems(titulos);
    // With the columns in the order they were added, index 2 is "Cód. Veiculo". Operator 0 is
    // "Contendo".
    ComboCampo->SetItemIndex(2);
    ComboBox2->SetItemIndex(0);
    lblTotal->setText(local().toString(0.0, 'f', 2));
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::Q_ViagemDespesaAfterOpen(TDataSet *ds)
{
    // Set on each opening, because AplicaFiltro closes and reopens the query with new text.
    de(ds, "DESPESA_VALOR")->DisplayFormat = QStringLiteral("0.00");
    ds_ViagemDespesaUpdateData();
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::ds_ViagemDespesaUpdateData()
{
    TDataSet *q = Q_ViagemDespesa;
    if (!q->Active())
        return;
    // Read row by row without moving the cursor, so the grid does not repaint during the walk.
    const int selecionado = de(q, "SELECIONADO")->Index(), valor = de(q, "DESPESA_VALOR")->Index();
    double total = 0;
    for (int r = 0; r < q->rowCount(); ++r)
        if (q->rowValue(r, selecionado).toInt() == 1)
            total += q->rowValue(r, valor).toDouble();
    lblTotal->setText(local().toString(total, 'f', 2));
}

// Works in two passes: first the keys of the displayed rows, then an edit of each row found by its
// key. Rows outside the current view are not touched.
void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::marca(const std::function<int(int)> &novo)
{
    TQuery *q = Q_ViagemDespesa;
    TcxGridDBBandedTableView *v = grdClientesDBBandedTableView1;
    std::vector<QVariant> chaves;
    const int chave = de(q, "ID_CTE_VIAGEM_DESPESA")->Index();
    // A view row number is not a record number, so ViewRowRecord translates it. Keys are collected
    // up front because a Post during the loop could change the view and shift the positions still
    // to be visited.
    for (int r = 0; r < v->ViewRowCount(); ++r)
        chaves.push_back(q->rowValue(v->ViewRowRecord(r), chave));
    for (const QVariant &k : chaves) {
        if (!q->Locate(QStringLiteral("ID_CTE_VIAGEM_DESPESA"), k))
            continue;
        const int antes = de(q, "SELECIONADO")->AsInteger();
        const int depois = novo(antes);
        // A row that already has the wanted value is not posted, which avoids a needless cached
        // change and a recount of the total.
        if (depois == antes)
            continue;
        if (q->State() != TDataSetState::dsEdit)
            q->Edit();
        de(q, "SELECIONADO")->SetAsInteger(depois);
        q->Post();
    }
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::btnMarcarTodosImportarClick(QObject *)
{
    marca([](int) { return 1; });
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::btnDesmarcarTodosImportarClick(QObject *)
{
    marca([](int) { return 0; });
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::btnInverterTodosImportarClick(QObject *)
{
    // Anything other than 0 counts as ticked, so the result is always 0 or 1, and the total and
    // the save test for exactly 1.
    marca([](int v) { return v != 0 ? 0 : 1; });
}

// Builds the right-hand side of a condition, for the caller to put after the column. "Iniciado"
// with D'AGUA gives LIKE 'D''AGUA%', and "=" with 10 gives = '10'. A % or _ inside the value keeps
// its LIKE meaning.
QString TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::Predicado(const QString &operador, const QString &valor)
{
    // One string literal: a quote typed in the value is doubled.
    QString v = valor;
    v.replace(QLatin1Char('\''), QStringLiteral("''"));
    if (operador == QLatin1String("Contendo"))
        return QStringLiteral("LIKE '%") + v + QStringLiteral("%' ");
    if (operador == QLatin1String("Iniciado"))
        return QStringLiteral("LIKE '") + v + QStringLiteral("%' ");
    if (operador == QLatin1String("Finalizado"))
        return QStringLiteral("LIKE '%") + v + QStringLiteral("' ");
    // The remaining entries of ComboBox2 are SQL operators themselves and go into the text
    // unchanged, so operador must come from that list.
    return operador + QStringLiteral(" '") + v + QStringLiteral("' ");
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::edPesquisaExit(QObject *)
{
    // Leaving an empty box does not search. To drop an earlier condition the user clears the box
    // and presses btnLocalizar.
    if (!edPesquisa->text().isEmpty())
        btnLocalizarClick(btnLocalizar);
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::btnLocalizarClick(QObject *)
{
    const QString titulo = ComboCampo->Text();
    QString campo;
    for (const TcxGridDBColumn &c : grdClientesDBBandedTableView1->Columns)
        if (c.Caption == titulo) {
            campo = c.FieldName;
            break;
        }
    if (campo.isEmpty())
        throw Exception(QStringLiteral("Campo de pesquisa inválido!"));
    TAmpulheta espera;
    const QString texto = edPesquisa->text().trimmed();
    // No text means no extra condition, so the search condition is removed rather than matched
    // against an empty value.
    if (texto.isEmpty()) {
        AplicaFiltro(QString());
        return;
    }
    TField *f = Q_ViagemDespesa->FieldByName(campo);
    QString valor;
    QString coluna = campo;
    if (f->IsNumeric()) {
        bool ok = false;
        const double n = local().toDouble(edPesquisa->text().trimmed(), &ok);
        // Abort leaves by an exception, so the current filter and rows stay as they are.
        if (!ok) {
            MessageBox(QStringLiteral("Valor Inválido!"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
            Abort();
        }
        // The order matters: the group separator is itself a point, so it must go before the
        // decimal comma becomes one. Typed "1.234,50" is read as 1234.5, written as "1.234,5",
        // then "1234,5", then "1234.5". The 'g' format also drops trailing zeros, so "10,00"
        // becomes "10".
        valor = local().toString(n, 'g', 15);
        valor.remove(local().groupSeparator(), Qt::CaseSensitive);
        valor.replace(local().decimalPoint(), QStringLiteral("."));
        // A number compared as the text the database writes it with.
        coluna = QStringLiteral("TO_CHAR(") + campo + QStringLiteral(")");
    } else {
        valor = edPesquisa->text();
    }
    // Both sides are put in upper case, so the search ignores case. With "Contendo" and "abc" on
    // DESCRICAO_BEM the condition is UPPER (DESCRICAO_BEM) LIKE '%ABC%'.
    valor = valor.toUpper();
    AplicaFiltro(QStringLiteral("UPPER (") + coluna + QStringLiteral(") ") + Predicado(ComboBox2->Text(), valor.trimmed()));
}

// Lets TF_FiltroGlobal combine the previous criterion and ordering with Condicao into new SQL,
// then reopens the query with it. The ULTIMO_ fields carry that state from one call to the next.
void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::AplicaFiltro(const QString &Condicao)
{
    TQuery *alvo = MainTableFiltro ? MainTableFiltro : Q_ViagemDespesa;
    std::unique_ptr<TF_FiltroGlobal> filtro(CreateForm<TF_FiltroGlobal>(this));
    // When SQL_INICIAL_Filtro is set, each search starts from that same text; otherwise it starts
    // from the SQL the query has now.
    filtro->SQL_MAINTABLE = SQL_INICIAL_Filtro.isEmpty() ? alvo->SQL.Text() : SQL_INICIAL_Filtro;
    filtro->MemoWhere->SetText(ULTIMO_CRITERIO_Filtro);
    filtro->CONDICAO_EXTRA = Condicao;
    filtro->SetOrdenacao(ULTIMO_ORDER_BY_Filtro);
    const QString novo = filtro->Filtro(alvo, true);
    // These results are copied out because the filter form is destroyed by the reset below.
    const std::vector<TParametroFiltro> parametros = filtro->ParametersValues;
    const QString criterio = filtro->MemoWhere->Text();
    const QString ordem = filtro->Ordenacao();
    const QString extra = filtro->CONDICAO_EXTRA;
    filtro.reset();
    // The same SQL, ignoring case, means no reopening, so the ticks already made are kept.
    if (novo.toLower() == alvo->SQL.Text().toLower())
        return;
    ULTIMO_CRITERIO_Filtro = criterio;
    ULTIMO_ORDER_BY_Filtro = ordem;
    ULTIMA_CONDICAO_EXTRA = extra;
    TAmpulheta espera;
    // The list's own parameters (company and supplier) go back with the new text.
    std::vector<TParametroFiltro> proprios;
    // Saved before the SQL changes, since new text rebuilds the parameter list and their values
    // would be lost.
    for (int i = 0; i < alvo->Params.Count(); ++i) {
        TParametroFiltro p;
        p.Nome = alvo->Params.Items(i)->Name();
        p.Tipo = alvo->Params.Items(i)->DataType;
        p.Valor = alvo->Params.Items(i)->Value();
        proprios.push_back(p);
    }
    // The filter's parameters come last, so on a repeated name its value wins. Below, a name that
    // the new SQL no longer contains is skipped.
    proprios.insert(proprios.end(), parametros.begin(), parametros.end());
    alvo->Close();
    alvo->SQL.Clear();
    alvo->SQL.Add(novo);
    for (const TParametroFiltro &p : proprios)
        if (TParam *q = alvo->Params.FindParam(p.Nome)) {
            q->DataType = p.Tipo;
            q->SetValue(p.Valor);
        }
    alvo->Open();
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::btnGravarClick(QObject *)
{
    TQuery *q = Q_ViagemDespesa;
    // Runs on each way out, including the early returns and an exception, so the grid always
    // repaints again and the form closes. Being declared before the transaction object, it is
    // destroyed after it.
    struct Fecha {
        TF_Nota_Entrada_Detalhe_Item_Despesa_Novo *f;
        ~Fecha()
        {
            f->grdClientesDBBandedTableView1->setUpdatesEnabled(true);
            f->Close();
        }
    } fecha{this};
    // A tick or amount still being edited is posted first, so the passes below see it.
    if (q->State() == TDataSetState::dsEdit || q->State() == TDataSetState::dsInsert)
        q->Post();
    grdClientesDBBandedTableView1->setUpdatesEnabled(false);
    // Every selected expense needs the commitment of its account before anything is written.
    struct Linha {
        QVariant despesa, empenho;
    };
    std::vector<Linha> linhas;
    // First pass, reading only. If expenses 10, 11 and 12 are ticked and the account of 11 has no
    // commitment, the save stops at 11 and 10 is not written either. CancelUpdates then drops the
    // ticks and changed amounts.
    for (q->First(); !q->Eof(); q->Next()) {
        if (de(q, "SELECIONADO")->AsInteger() != 1)
            continue;
        const QVariant empenho = BuscaValor(QStringLiteral("NOVRA_GER.EMPENHO"), QStringLiteral("CODIGO_EMPENHO"), QStringLiteral("CODIGO_CONTA_CONTABIL"),
                                            QString(), de(q, "CODIGO_CONTA_CONTABIL")->Value());
        if (empenho.isNull()) {
            MessageBox(QStringLiteral("A despesa ") + de(q, "ID_CTE_VIAGEM_DESPESA")->AsString() + QStringLiteral(" da conta contábil ")
                           + de(q, "CONTA_CONTABIL")->AsString() + QStringLiteral(" não possui empenho cadastrado. Nenhuma despesa foi gravada."),
                       QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
            q->CancelUpdates();
            return;
        }
        // The commitment is kept with the key, so the second pass does not look it up again.
        linhas.push_back({de(q, "ID_CTE_VIAGEM_DESPESA")->Value(), empenho});
    }
    if (linhas.empty())
        return;
    // The lines and their links in one transaction: a failure leaves neither.
    UnidadeTrabalho unidade(q->database(), QStringLiteral("NOVRA_DESPESA_ITEM"));
    try {
        for (const Linha &l : linhas) {
            if (!q->Locate(QStringLiteral("ID_CTE_VIAGEM_DESPESA"), l.despesa))
                continue;
            // The number is drawn before the INSERT because it is needed twice: as the new line's
            // key and as the link stored in the expense.
            const double id = ProximoSequencial(QStringLiteral("novra_mat.Sq_Objeto_Custo_Item_Entrada"));
            auto ins = NovaConsulta(QStringLiteral("INSERT INTO NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_ITEM_ENTRADA, "
                                                   "SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR, "
                                                   "ID_BEM, QUANTIDADE_COMBUSTIVEL) VALUES (:ID, :ITEM, :NOTA, :MATERIAL, :ALMOXARIFADO, :OBJETO, :EMPENHO, "
                                                   ":VALOR, :BEM, :QUANTIDADE)"));
            ins->ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
            // The item, note, material and warehouse are the same for each line. They are public
            // fields that this class only reads, so they must be set before saving.
            ins->ParamByName(QStringLiteral("ITEM"))->SetValue(itemEntrada);
            ins->ParamByName(QStringLiteral("NOTA"))->SetValue(notaEntrada);
            ins->ParamByName(QStringLiteral("MATERIAL"))->SetValue(material);
            ins->ParamByName(QStringLiteral("ALMOXARIFADO"))->SetValue(almoxarifado);
            ins->ParamByName(QStringLiteral("OBJETO"))->SetValue(de(q, "CODIGO_OBJETO_CUSTO")->Value());
            ins->ParamByName(QStringLiteral("EMPENHO"))->SetValue(l.empenho);
            ins->ParamByName(QStringLiteral("VALOR"))->SetValue(de(q, "DESPESA_VALOR")->Value());
            ins->ParamByName(QStringLiteral("BEM"))->SetValue(de(q, "ID_BEM")->Value());
            ins->ParamByName(QStringLiteral("QUANTIDADE"))->SetValue(de(q, "QUANTIDADE")->Value());
            ins->ExecSQL();
            // This only caches the link. The UPDATE runs in ApplyUpdates, after the INSERT of each
            // line, so a link never reaches the database before the line it points to.
            q->Edit();
            de(q, "ID_OBJETO_CUSTO_ITEM_ENTRADA")->SetAsFloat(id);
            q->Post();
        }
        // ApplyUpdates sends the links inside the transaction, confirma makes lines and links
        // permanent, and only then does CommitUpdates clear the cache. Clearing it earlier would
        // lose the pending changes if the confirmation failed.
        q->ApplyUpdates();
        unidade.confirma();
        q->CommitUpdates();
    } catch (...) {
        // Undoes the database work and the cached edits together, then passes the error on to the
        // caller; the form still closes through fecha.
        unidade.desfaz();
        q->CancelUpdates();
        throw;
    }
}
