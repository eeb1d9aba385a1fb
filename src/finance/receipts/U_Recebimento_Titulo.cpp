/*
 * Runs the screen that settles receivable titles and lists or undoes past settlements. A criterion
 * fills m_busca, whose statement abreTitulos opens in Q_Titulo_Aberto and keeps in m_consulta, so
 * that Reativa_Sql can repeat it after a settlement, a cancellation or a new base date. Edit3Exit
 * checks the settlement kind and must accept it before b_baixarClick collects the titles, calls
 * preparaBaixa and opens the dialog for that kind. On the second tab, Q_Baixa drives
 * Q_Titulos_Baixa through its scroll event, and origemAtual decides which key and which actions a
 * row has. In return mode (devolucao) the open titles come from the return screen's statement.
 */
#include "finance/receipts/U_Recebimento_Titulo.h"

#include "finance/receipts/U_Recebimento_Titulo_Baixa.h"
#include "U_DevolucaoMercadoria.h"
#include "finance/receipts/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "finance/receipts/U_Recebimento_Titulo_Cheque_Dialogo.h"
#include "finance/receipts/U_Recebimento_Titulo_Conversao_Dialogo.h"
#include "db/DatabaseError.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "framework/C_EntryGrid.h"
#include "framework/U_PesquisaGlobal2.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPalette>
#include <QVBoxLayout>
#include <algorithm>

// Starts null and becomes null again when the form it points to is destroyed, so it has to be
// tested before use.
TF_Recebimento_Titulo *F_Recebimento_Titulo = nullptr;

using namespace recebimento;

namespace {

const QString kFormato = QStringLiteral("##,###,##0.00");

// Gives the widget an object name and returns it with its own type, so creation and naming fit in
// one expression. mostraCriterio finds the month label by such a name, so renaming "Label_Mes"
// means changing both places.
template <class W>
W *nomeado(W *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

TSpeedButton *lupa(QWidget *pai, const char *nome) { return nomeado(new TSpeedButton(pai, QStringLiteral("...")), nome); }

void erro(const QString &mensagem, QWidget *foco)
{
    // The focus moves after the box has closed, so that it ends on the field to correct; a null
    // foco leaves it alone.
    MessageBox(mensagem, QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
    if (foco)
        foco->setFocus();
}

// A date edit has no empty state of its own: its lowest date stands for "none", shown blank.
void limpaData(TDateTimePicker *d)
{
    // Qt shows the special text only while the value equals the minimum. It is a single blank
    // because an empty text would switch the feature off.
    d->setSpecialValueText(QStringLiteral(" "));
    d->SetDate(d->minimumDate());
}

QDate dataOuNula(const TDateTimePicker *d)
{
    // The minimum date counts as "none" only once limpaData has set the special text; before that
    // it is returned as a real date. Picking another date afterwards makes the edit count as
    // filled again.
    return !d->specialValueText().isEmpty() && d->Date() == d->minimumDate() ? QDate() : d->Date();
}

void informa(const QString &mensagem, QWidget *foco = nullptr)
{
    MessageBox(mensagem, QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
    if (foco)
        foco->setFocus();
}

// The companies the user may see, "(09) Name", by that text; with "<Todas>" for the filter.
QString sqlEmpresas(bool todas)
{
    // Code 9 becomes "(09)" through LPAD. Both forms of the statement are wrapped in an outer
    // SELECT, so the one ORDER BY also sorts the '<Todas>' row that UNION ALL adds with code 0,
    // the value empresaAtual gives for no choice.
    QString sql = QStringLiteral("SELECT CODIGO_EMPRESA, '(' || LPAD(CODIGO_EMPRESA, 2, '0') || ') ' || RAZAO_SOCIAL RAZAO_SOCIAL\n"
                                 "  FROM NOVRA_FIS.EMPRESA WHERE NOVRA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1");
    if (todas)
        sql += QStringLiteral("\n UNION ALL SELECT 0, '<Todas>' FROM DUAL");
    return QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") X ORDER BY RAZAO_SOCIAL");
}

void formata(TQuery *q, const QStringList &campos)
{
    // A column the statement lacks is skipped, which matters because the SQL of Q_Titulo_Aberto is
    // replaced with each search.
    for (const QString &c : campos)
        if (TField *f = q->FindField(c))
            f->DisplayFormat = kFormato;
}

}  // namespace

TF_Recebimento_Titulo::TF_Recebimento_Titulo(QWidget *owner) : TF_Single_Form(owner)
{
    setObjectName(QStringLiteral("F_Recebimento_Titulo"));
    SetCaption(QStringLiteral("Liquidação de Títulos"));
    // Kept as replaceable functions: b_baixarClick calls whatever is set here for kinds C and V,
    // and does nothing for a kind whose function is empty.
    AbreCheques = [this] { AbreDialogoCheques(this); };
    AbreConversao = [this] { AbreDialogoConversao(this); };
    Q_Local = NovaQuery(this, QStringLiteral("Q_Local"), sqlEmpresas(false));
    DS_Local = new TDataSource(this);
    DS_Local->SetDataSet(Q_Local);
    Q_Empresa = NovaQuery(this, QStringLiteral("Q_Empresa"), sqlEmpresas(true));
    DS_Empresa = new TDataSource(this);
    DS_Empresa->SetDataSet(Q_Empresa);
    Q_Titulo_Aberto = NovaQuery(this, QStringLiteral("Q_Titulo_Aberto"), sqlTitulosAbertos());
    // The formats are applied at each opening, because abreTitulos closes the query and gives it
    // new SQL.
    Q_Titulo_Aberto->AfterOpen = [](TDataSet *d) {
        formata(static_cast<TQuery *>(d), {QStringLiteral("VALOR"), QStringLiteral("VALOR_ABERTO"), QStringLiteral("VALOR_ATUALIZADO")});
    };
    DS_Titulo_Aberto = new TDataSource(this);
    DS_Titulo_Aberto->SetDataSet(Q_Titulo_Aberto);
    Q_Tipo = NovaQuery(this, QStringLiteral("Q_Tipo"),
                       QStringLiteral("SELECT * FROM (SELECT CODIGO_TIPO_BAIXA, DESCRICAO FROM NOVRA_FIN.TIPO_BAIXA\n"
                                      " WHERE TIPO IN ('C', 'B', 'N', 'D', 'F', 'V') AND RECEBER = 1\n"
                                      "   AND novra_fin.pkg_tipo_baixa.permissao_usuario(CODIGO_TIPO_BAIXA, USER) = 1\n"
                                      " UNION ALL SELECT 0, '<Todos>' FROM DUAL) X ORDER BY CODIGO_TIPO_BAIXA"));
    DS_Tipo = new TDataSource(this);
    DS_Tipo->SetDataSet(Q_Tipo);
    Q_Baixa = NovaQuery(this, QStringLiteral("Q_Baixa"), sqlTitulosLiquidados());
    Q_Baixa->AfterOpen = [](TDataSet *d) { formata(static_cast<TQuery *>(d), {QStringLiteral("VALOR")}); };
    DS_Baixa = new TDataSource(this);
    DS_Baixa->SetDataSet(Q_Baixa);
    // Moving to another settlement reloads its titles and resets the buttons that depend on its
    // origin.
    Q_Baixa->AfterScroll = [this](TDataSet *) { mostraTitulosBaixa(); };
    // Has no statement yet: mostraTitulosBaixa sets one according to the origin of the current
    // settlement, so the query must not be opened before that.
    Q_Titulos_Baixa = NovaQuery(this, QStringLiteral("Q_Titulos_Baixa"), QString());
    Q_Titulos_Baixa->AfterOpen = [](TDataSet *d) {
        for (const char *c : {"VALOR_BRUTO", "ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO"})
            if (TField *f = static_cast<TQuery *>(d)->FindField(QString::fromLatin1(c)))
                f->DisplayFormat = QStringLiteral(",0.00");
    };
    DS_Titulos_Baixa = new TDataSource(this);
    DS_Titulos_Baixa->SetDataSet(Q_Titulos_Baixa);
    // Comes last because the grids and combos are tied to the data sources created above.
    montaTela();
}

TF_Recebimento_Titulo::~TF_Recebimento_Titulo()
{
    // Another instance may have taken the global pointer meanwhile; it is cleared only if it still
    // refers to this one.
    if (F_Recebimento_Titulo == this)
        F_Recebimento_Titulo = nullptr;
}

// Builds the controls first and attaches the handlers at the end, when the widgets they use exist.
// The queries stay closed here; FormShow and the searches open them.
void TF_Recebimento_Titulo::montaTela()
{
    auto *corpo = new QVBoxLayout(Panel_Client);
    auto *topo = new QGridLayout();
    corpo->addLayout(topo);
    topo->addWidget(new TLabel(Panel_Client, QStringLiteral("Local")), 0, 0);
    DBLookupComboBox_Local = nomeado(new TDBLookupComboBox(Panel_Client), "DBLookupComboBox_Local");
    DBLookupComboBox_Local->ListSource = DS_Local;
    DBLookupComboBox_Local->KeyField = QStringLiteral("CODIGO_EMPRESA");
    DBLookupComboBox_Local->ListField = QStringLiteral("RAZAO_SOCIAL");
    DBLookupComboBox_Local->setMinimumWidth(240);
    topo->addWidget(DBLookupComboBox_Local, 0, 1, 1, 3);
    topo->addWidget(new TLabel(Panel_Client, QStringLiteral("Empresa")), 0, 4);
    DBLookupComboBox_Empresa = nomeado(new TDBLookupComboBox(Panel_Client), "DBLookupComboBox_Empresa");
    DBLookupComboBox_Empresa->ListSource = DS_Empresa;
    DBLookupComboBox_Empresa->KeyField = QStringLiteral("CODIGO_EMPRESA");
    DBLookupComboBox_Empresa->ListField = QStringLiteral("RAZAO_SOCIAL");
    DBLookupComboBox_Empresa->setMinimumWidth(240);
    topo->addWidget(DBLookupComboBox_Empresa, 0, 5, 1, 3);
    topo->addWidget(new TLabel(Panel_Client, QStringLiteral("Data Base")), 0, 8);
    DataBase = nomeado(new TDateTimePicker(Panel_Client), "DataBase");
    DataBase->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    topo->addWidget(DataBase, 0, 9);

    topo->addWidget(new TLabel(Panel_Client, QStringLiteral("&Critério")), 1, 0);
    ComboBox_Criterio = nomeado(new TComboBox(Panel_Client), "ComboBox_Criterio");
    // The order must follow the values of Criterio, since criterio() casts the item index straight
    // to it. An item inserted in the middle would shift the meaning of those after it.
    ComboBox_Criterio->SetItems({QStringLiteral("Chave"), QStringLiteral("Número Título"), QStringLiteral("Cliente"), QStringLiteral("Período"),
                                 QStringLiteral("Código Barras"), QStringLiteral("Representante")});
    topo->addWidget(ComboBox_Criterio, 1, 1);
    auto *entrada = new QWidget(Panel_Client);
    auto *le = new QHBoxLayout(entrada);
    le->setContentsMargins(0, 0, 0, 0);
    Edit1 = nomeado(new TEdit(entrada), "Edit1");
    Edit4 = nomeado(new TEdit(entrada), "Edit4");
    Edit2 = nomeado(new TEdit(entrada), "Edit2");
    Edit2->setMaximumWidth(90);
    b_cliente = lupa(entrada, "b_cliente");
    Label2 = nomeado(new TLabel(entrada), "Label2");
    Edit_Mes = nomeado(new TEdit(entrada), "Edit_Mes");
    Edit_Mes->setMaximumWidth(40);
    DataInicial = nomeado(new TDateTimePicker(entrada), "DataInicial");
    DataFinal = nomeado(new TDateTimePicker(entrada), "DataFinal");
    for (TDateTimePicker *d : {DataInicial, DataFinal})
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    b_executa = nomeado(new TButton(entrada, QStringLiteral("Executa")), "b_executa");
    // Kept in a local variable, not a member; mostraCriterio gets it back by its object name.
    auto *labelMes = nomeado(new TLabel(entrada, QStringLiteral("Mês &Vencimento")), "Label_Mes");
    labelMes->setBuddy(Edit_Mes);
    for (QWidget *w : std::initializer_list<QWidget *>{Edit1, Edit4, Edit2, b_cliente, Label2, labelMes, Edit_Mes, DataInicial, DataFinal, b_executa})
        le->addWidget(w);
    le->addStretch(1);
    topo->addWidget(entrada, 1, 2, 1, 8);

    topo->addWidget(new TLabel(Panel_Client, QStringLiteral("T&ipo Baixa")), 2, 0);
    Edit3 = nomeado(new TEdit(Panel_Client), "Edit3");
    Edit3->setMaximumWidth(90);
    topo->addWidget(Edit3, 2, 1);
    b_tipo = lupa(Panel_Client, "b_tipo");
    topo->addWidget(b_tipo, 2, 2);
    Label4 = nomeado(new TLabel(Panel_Client), "Label4");
    topo->addWidget(Label4, 2, 3, 1, 3);
    b_detalhes = nomeado(new TSpeedButton(Panel_Client, QStringLiteral("&Detalhes")), "b_detalhes");
    b_baixar = nomeado(new TSpeedButton(Panel_Client, QStringLiteral("&Baixar")), "b_baixar");
    topo->addWidget(b_detalhes, 2, 8);
    topo->addWidget(b_baixar, 2, 9);
    topo->setColumnStretch(7, 1);

    PageControl1 = nomeado(new TPageControl(Panel_Client), "PageControl1");
    corpo->addWidget(PageControl1, 1);
    TabSheet1 = nomeado(new TTabSheet(PageControl1, QStringLiteral("Títulos em Aberto")), "TabSheet1");
    auto *l1 = new QVBoxLayout(TabSheet1);
    DBGrid1 = nomeado(new TDBGrid(TabSheet1), "DBGrid1");
    DBGrid1->SetDataSource(DS_Titulo_Aberto);
    DBGrid1->SetReadOnly(true);
    DBGrid1->AddColumn(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 55);
    DBGrid1->AddColumn(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QStringLiteral("Chave"), 65);
    DBGrid1->AddColumn(QStringLiteral("CODIGO_ESPECIE"), QStringLiteral("Espécie"), 55);
    DBGrid1->AddColumn(QStringLiteral("NUMERO_TITULO"), QStringLiteral("Título"), 90);
    DBGrid1->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Favorecido"), 240);
    DBGrid1->AddColumn(QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("Vencimento"), 80);
    DBGrid1->AddColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 90);
    DBGrid1->AddColumn(QStringLiteral("VALOR_ABERTO"), QStringLiteral("Valor Aberto"), 90);
    DBGrid1->AddColumn(QStringLiteral("VALOR_ATUALIZADO"), QStringLiteral("Valor Atualizado"), 100);
    // Marked titles (and the current one) are written in white on the selection's colour, with
    // or without the keyboard in the grid.
    QPalette marcadas = DBGrid1->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        marcadas.setColor(g, QPalette::HighlightedText, Qt::white);
    DBGrid1->setPalette(marcadas);
    l1->addWidget(DBGrid1);

    TabSheet2 = nomeado(new TTabSheet(PageControl1, QStringLiteral("Títulos Liquidados")), "TabSheet2");
    auto *l2 = new QVBoxLayout(TabSheet2);
    auto *filtro = new QHBoxLayout();
    l2->addLayout(filtro);
    filtro->addWidget(new TLabel(TabSheet2, QStringLiteral("Período")));
    DataInicial2 = nomeado(new TDateTimePicker(TabSheet2), "DataInicial2");
    DataFinal2 = nomeado(new TDateTimePicker(TabSheet2), "DataFinal2");
    for (TDateTimePicker *d : {DataInicial2, DataFinal2}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        filtro->addWidget(d);
    }
    filtro->addWidget(new TLabel(TabSheet2, QStringLiteral("Tipo Baixa")));
    DBLookupComboBox_Tipo = nomeado(new TDBLookupComboBox(TabSheet2), "DBLookupComboBox_Tipo");
    DBLookupComboBox_Tipo->ListSource = DS_Tipo;
    DBLookupComboBox_Tipo->KeyField = QStringLiteral("CODIGO_TIPO_BAIXA");
    DBLookupComboBox_Tipo->ListField = QStringLiteral("DESCRICAO");
    DBLookupComboBox_Tipo->setMinimumWidth(200);
    filtro->addWidget(DBLookupComboBox_Tipo);
    b_pesquisa = nomeado(new TButton(TabSheet2, QStringLiteral("&Pesquisar")), "b_pesquisa");
    filtro->addWidget(b_pesquisa);
    filtro->addStretch(1);
    b_modifica = nomeado(new TSpeedButton(TabSheet2, QStringLiteral("&Modifica")), "b_modifica");
    b_cancelar = nomeado(new TSpeedButton(TabSheet2, QStringLiteral("C&ancelar")), "b_cancelar");
    b_imprime = nomeado(new TSpeedButton(TabSheet2, QStringLiteral("Imp&rime")), "b_imprime");
    for (QWidget *w : std::initializer_list<QWidget *>{b_modifica, b_cancelar, b_imprime})
        filtro->addWidget(w);
    DBGrid2 = nomeado(new TDBGrid(TabSheet2), "DBGrid2");
    DBGrid2->SetDataSource(DS_Baixa);
    DBGrid2->SetReadOnly(true);
    DBGrid2->AddColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 80);
    DBGrid2->AddColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo"), 160);
    DBGrid2->AddColumn(QStringLiteral("ESPECIE"), QStringLiteral("Esp."), 55);
    DBGrid2->AddColumn(QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), 100);
    DBGrid2->AddColumn(QStringLiteral("DESCRICAO_HISTORICO"), QStringLiteral("Histórico"), 220);
    DBGrid2->AddColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 100);
    l2->addWidget(DBGrid2, 2);
    auto *totais = new QHBoxLayout();
    l2->addLayout(totais);
    totais->addStretch(1);
    totais->addWidget(new TLabel(TabSheet2, QStringLiteral("Valor Total")));
    Label_Valor_Total = nomeado(new TLabel(TabSheet2), "Label_Valor_Total");
    totais->addWidget(Label_Valor_Total);
    totais->addWidget(new TLabel(TabSheet2, QStringLiteral("Quantidade")));
    Label_Quantidade = nomeado(new TLabel(TabSheet2), "Label_Quantidade");
    totais->addWidget(Label_Quantidade);
    auto *detalhe = new QHBoxLayout();
    l2->addLayout(detalhe);
    detalhe->addWidget(new TLabel(TabSheet2, QStringLiteral("Detalhes do Movimento")));
    detalhe->addStretch(1);
    b_cancelar_titulo = nomeado(new TSpeedButton(TabSheet2, QStringLiteral("Ca&ncelar")), "b_cancelar_titulo");
    detalhe->addWidget(b_cancelar_titulo);
    DBGrid3 = nomeado(new TDBGrid(TabSheet2), "DBGrid3");
    DBGrid3->SetDataSource(DS_Titulos_Baixa);
    DBGrid3->SetReadOnly(true);
    DBGrid3->AddColumn(QStringLiteral("CODIGO_ESPECIE"), QStringLiteral("Espécie"), 55);
    DBGrid3->AddColumn(QStringLiteral("NUMERO_TITULO"), QStringLiteral("Título"), 90);
    DBGrid3->AddColumn(QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Cliente"), 60);
    DBGrid3->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Sacado"), 240);
    DBGrid3->AddColumn(QStringLiteral("VALOR_BRUTO"), QStringLiteral("Bruto"), 80);
    DBGrid3->AddColumn(QStringLiteral("ACRESCIMOS"), QStringLiteral("Acrésc."), 70);
    DBGrid3->AddColumn(QStringLiteral("DESCONTOS"), QStringLiteral("Desc."), 70);
    DBGrid3->AddColumn(QStringLiteral("VALOR_LIQUIDO"), QStringLiteral("Líquido"), 80);
    l2->addWidget(DBGrid3, 1);

    // A title click sorts a grid by its column; the open titles no longer once a kind is chosen.
    DBGrid1->OnTitleClick = [this](QObject *, int coluna) {
        if (!m_tipoEscolhido)
            OrdenaGridMarcador(DBGrid1, coluna);
    };
    DBGrid2->OnTitleClick = [this](QObject *, int coluna) { OrdenaGridMarcador(DBGrid2, coluna); };
    DBGrid3->OnTitleClick = [this](QObject *, int coluna) { OrdenaGridMarcador(DBGrid3, coluna); };
    ComboBox_Criterio->OnChange = [this](QObject *) { ComboBox_CriterioChange(); };
    Edit1->OnExit = [this](QObject *) { InsereTitulo(Edit1); };
    Edit4->OnExit = [this](QObject *) { InsereTitulo(Edit4); };
    // Insert adds the title without leaving the edit, and key = 0 marks the key as handled.
    // InsereTitulo empties the edit on success, so the later OnExit finds no text and does not add
    // the title twice.
    for (TEdit *e : {Edit1, Edit4})
        e->OnKeyDown = [this, e](QObject *, int &key, Qt::KeyboardModifiers) {
            if (key == VK_INSERT) {
                key = 0;
                InsereTitulo(e);
            }
        };
    Edit2->OnExit = [this](QObject *) { Edit2Exit(); };
    Edit2->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == VK_F3)
            b_cliente->Click();
    };
    b_cliente->OnClick = [this](QObject *) { b_clienteClick(); };
    Edit_Mes->OnExit = [this](QObject *) { b_executaClick(); };
    b_executa->OnClick = [this](QObject *) { b_executaClick(); };
    // Remembers the date on entry, so DataBaseExit reruns the search only if it really changed.
    DataBase->OnEnter = [this](QObject *) { v_data_base = DataBase->Date(); };
    DataBase->OnExit = [this](QObject *) { DataBaseExit(); };
    // Choosing a local company also makes it the company filter, replacing what was selected
    // there.
    DBLookupComboBox_Local->OnCloseUp = [this](QObject *, int) { DBLookupComboBox_Empresa->SetKeyValue(localPesquisa()); };
    // Leaving it for a date keeps the filter the user may have set apart.
    DBLookupComboBox_Local->OnExit = [this](QObject *) {
        // The focus may sit on a part inside a picker rather than on the picker itself, hence the
        // isAncestorOf test beside the direct comparison.
        QWidget *foco = QApplication::focusWidget();
        for (QWidget *data : std::initializer_list<QWidget *>{DataBase, DataInicial, DataFinal})
            if (foco && (foco == data || data->isAncestorOf(foco)))
                return;
        DBLookupComboBox_Empresa->SetKeyValue(localPesquisa());
    };
    Edit3->OnExit = [this](QObject *) { Edit3Exit(); };
    Edit3->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == VK_F3)
            b_tipo->Click();
    };
    b_tipo->OnClick = [this](QObject *) { b_tipoClick(); };
    b_baixar->OnClick = [this](QObject *) { b_baixarClick(); };
    b_detalhes->OnClick = [this](QObject *) { b_detalhesClick(); };
    // A double click does not look at the button by itself, so the enabled state is tested here to
    // give both ways in the same condition.
    DBGrid1->OnDblClick = [this](QObject *) {
        if (b_detalhes->isEnabled())
            b_detalhes->Click();
    };
    PageControl1->OnChange = [this](QObject *) {
        if (PageControl1->ActivePage() == TabSheet2)
            TabSheet2Show();
        habilitaDetalhes();
    };
    b_pesquisa->OnClick = [this](QObject *) { b_pesquisaClick(); };
    b_cancelar->OnClick = [this](QObject *) { b_cancelarClick(); };
    b_cancelar_titulo->OnClick = [this](QObject *) { b_cancelar_tituloClick(); };
    b_imprime->OnClick = [this](QObject *) { b_imprimeClick(); };
    b_modifica->OnClick = [this](QObject *) { b_modificaClick(); };
    DBGrid3->OnDblClick = [this](QObject *) {
        if (b_modifica->isEnabled())
            b_modificaClick();
    };
    // F9 runs the search of the criterion or of the settled tab.
    auto *f9 = new TPopupMenu(this);
    // isHidden tells whether the criterion has hidden the button: for the key, title number and
    // barcode criteria there is nothing to execute, and F9 does nothing on the first tab.
    f9->Add(QStringLiteral("Executa Consulta"), QStringLiteral("F9"))->OnClick = [this](QObject *) {
        if (PageControl1->ActivePage() == TabSheet2)
            b_pesquisa->Click();
        else if (!b_executa->isHidden())
            b_executa->Click();
    };
    // Picks the edit that belongs to the criterion. Under the criteria that have no title edit it
    // passes Edit4, and InsereTitulo returns at once.
    f9->Add(QStringLiteral("Insere Títulos"), QStringLiteral("Ins"))->OnClick = [this](QObject *) {
        InsereTitulo(criterio() == Criterio::Chave ? Edit1 : Edit4);
    };
}

QVariant TF_Recebimento_Titulo::localPesquisa() const { return DBLookupComboBox_Local->KeyValue(); }

// Gives the company in which a settlement is recorded and listed, whereas localPesquisa is the one
// the searches get. They differ only in return mode with an open title listed.
QVariant TF_Recebimento_Titulo::localAtual() const
{
    // In return mode the searches run over every local company; the listed title's applies.
    if (devolucao && Q_Titulo_Aberto->Active() && !Q_Titulo_Aberto->IsEmpty())
        return Q_Titulo_Aberto->FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))->Value();
    return localPesquisa();
}

QVariant TF_Recebimento_Titulo::empresaAtual() const
{
    // No selection is turned into 0, the code of the '<Todas>' row, so the callers do not pass a
    // null.
    const QVariant e = DBLookupComboBox_Empresa->KeyValue();
    return e.isNull() ? QVariant(0) : e;
}

// An index of -1 (nothing selected) is raised to 0 and so counts as the first item.
Criterio TF_Recebimento_Titulo::criterio() const { return Criterio(qMax(0, ComboBox_Criterio->ItemIndex())); }

void TF_Recebimento_Titulo::FormShow()
{
    TF_Single_Form::FormShow();
    PageControl1->SetActivePage(TabSheet1);
    // Return mode keeps the companies, base date, criterion and client its opener gave.
    const QVariant empresa = DBLookupComboBox_Empresa->KeyValue();
    // The selected company was read just above because the list is reloaded here; it is put back
    // afterwards in return mode and replaced by 0 otherwise.
    Q_Empresa->Open();
    DBLookupComboBox_Empresa->reloadList();
    if (devolucao) {
        DBLookupComboBox_Empresa->SetKeyValue(empresa.isNull() ? QVariant(0) : empresa);
    } else {
        Q_Local->Open();
        DBLookupComboBox_Local->reloadList();
        // Outside return mode the user's current company is proposed, with no company filter and
        // the server's date rather than the workstation's.
        DBLookupComboBox_Local->SetKeyValue(EmpresaAtual());
        DBLookupComboBox_Empresa->SetKeyValue(0);
        DataBase->SetDate(DataHoraServidor().date());
    }
    // Set here as well as on entering DataBase, and before the other dates are derived, so that
    // all of them start from the same day.
    v_data_base = DataBase->Date();
    DataInicial->SetDate(DataBase->Date());
    DataFinal->SetDate(DataBase->Date());
    DataInicial2->SetDate(DataBase->Date());
    DataFinal2->SetDate(DataBase->Date());
    Edit_Mes->SetText(QStringLiteral("0"));
    // A fresh screen starts with an empty work table.
    limpaTrabalho();
    // In return mode the criterion is left alone, because ComboBox_CriterioChange would also clear
    // the client caption.
    if (!devolucao) {
        ComboBox_Criterio->SetItemIndex(0);
        ComboBox_CriterioChange();
    }
    b_detalhes->setEnabled(false);
    b_baixar->setEnabled(false);
    b_cancelar->setEnabled(false);
    b_cancelar_titulo->setEnabled(false);
    b_modifica->setEnabled(false);
    b_imprime->setVisible(false);
    // MAX returns one row even when no employee has this user name; its value is then null and
    // becomes 0. Cancelling is allowed only for exactly 1.
    auto q = consulta(QStringLiteral("SELECT MAX(CANCELAR_LIQUIDACAO) FROM NOVRA_RH.FUNCIONARIO WHERE USERNAME = USER"));
    q->Open();
    permite_cancelar = q->Fields(0)->IsNull() ? 0 : q->Fields(0)->AsInteger();
    // Return mode lists the titles straight away. This needs a client, representative or period
    // criterion already set, as b_executaClick ignores the others, and the return screen open, or
    // it throws.
    if (devolucao)
        b_executa->Click();
    else
        DataBase->setFocus();
}

// Shows just the inputs the criterion uses: Edit1 for the key, Edit4 for title number or barcode,
// the code, its search button and the month for a client or representative, and two dates for a
// period. The first three have no Executa button because InsereTitulo runs their search.
void TF_Recebimento_Titulo::mostraCriterio()
{
    const Criterio c = criterio();
    const bool pessoa = c == Criterio::Cliente || c == Criterio::Representante;
    Edit1->setVisible(c == Criterio::Chave);
    Edit4->setVisible(c == Criterio::NumeroTitulo || c == Criterio::CodigoBarras);
    for (QWidget *w : std::initializer_list<QWidget *>{Edit2, b_cliente, Label2, Edit_Mes, findChild<QWidget *>(QStringLiteral("Label_Mes"))})
        w->setVisible(pessoa);
    DataInicial->setVisible(c == Criterio::Periodo);
    DataFinal->setVisible(c == Criterio::Periodo);
    b_executa->setVisible(pessoa || c == Criterio::Periodo);
}

// Drops everything tied to the old criterion: the state in m_busca, the kept statement and the
// open list. Clearing m_consulta matters, since Reativa_Sql would otherwise reopen the old
// criterion's titles.
void TF_Recebimento_Titulo::ComboBox_CriterioChange()
{
    m_busca.mudaCriterio(criterio());
    m_consulta = {};
    Q_Titulo_Aberto->Close();
    mostraCriterio();
    Label2->SetCaption(QString());
    b_detalhes->setEnabled(false);
}

// Replaces the statement of the open titles, binds its values and opens it. The query is closed
// first because its SQL changes. Each entry in binds must name a parameter of the statement.
void TF_Recebimento_Titulo::abreTitulos(const BuscaTitulos::Consulta &c)
{
    TWaitCursor espera;
    Q_Titulo_Aberto->Close();
    Q_Titulo_Aberto->SQL.SetText(c.sql);
    for (auto it = c.binds.begin(); it != c.binds.end(); ++it)
        Q_Titulo_Aberto->ParamByName(it.key())->SetValue(it.value());
    Q_Titulo_Aberto->Open();
    // Kept only after a successful opening; if Open throws, Reativa_Sql still has the previous
    // statement.
    m_consulta = c;
    habilitaDetalhes();
}

void TF_Recebimento_Titulo::habilitaDetalhes()
{
    // Details need a current title and the first tab in front, so this is called after each
    // opening and also when the tab changes.
    b_detalhes->setEnabled(PageControl1->ActivePage() == TabSheet1 && Q_Titulo_Aberto->Active() && !Q_Titulo_Aberto->IsEmpty());
}

void TF_Recebimento_Titulo::InsereTitulo(TEdit *edit)
{
    const Criterio c = criterio();
    // Both edits share this method and also call it on exit. An edit that does not belong to the
    // current criterion is ignored, for instance when the criterion changes while Edit1 is being
    // left.
    if (edit == Edit1 ? c != Criterio::Chave : (c != Criterio::NumeroTitulo && c != Criterio::CodigoBarras))
        return;
    const QString texto = edit->Text().trimmed();
    // For a key, a text that is no number also converts to 0 and is dropped without a message.
    // Edit4 takes any text that is not blank.
    if (texto.isEmpty() || (edit == Edit1 && texto.toDouble() == 0))
        return;
    const QString falha = m_busca.insere(texto, empresaAtual(), localPesquisa());
    if (!falha.isEmpty()) {
        erro(falha, edit);
        Abort();  // the focus stays on the edit
    }
    // Runs only after insere has accepted the text; on a failure the Abort above leaves both the
    // list and the typed text as they were.
    abreTitulos(m_busca.consulta(empresaAtual(), localPesquisa(), DataBase->Date()));
    edit->SetText(QString());
    // The emptied edit keeps the focus, so several titles can be entered one after another.
    edit->setFocus();
}

void TF_Recebimento_Titulo::b_executaClick()
{
    // Edit_Mes calls this on exit as well as the button and F9, so the criterion is tested here
    // and not left to the button's visibility.
    const Criterio c = criterio();
    if (c != Criterio::Cliente && c != Criterio::Representante && c != Criterio::Periodo)
        return;
    Q_Titulo_Aberto->Close();
    // Return mode: the return screen's own statement of open titles.
    if (devolucao && !F_DevolucaoMercadoria)
        throw Exception(QStringLiteral("A tela de Devolução de Produtos não está aberta."));
    // Outside return mode base is empty and m_busca uses its own statement.
    const QString base = devolucao ? F_DevolucaoMercadoria->Q_Titulo_Aberto->SQL.Text() : QString();
    // The month is forced into 0 to 12: "15" becomes 12, while "-3" and a text that is no number
    // become 0. A blank start date is passed as a null QDate through dataOuNula, whereas the end
    // date is passed as it stands.
    const BuscaTitulos::Consulta q = m_busca.executa(empresaAtual(), localPesquisa(), DataBase->Date(), Edit2->Text().trimmed().toDouble(),
                                                     qBound(0, Edit_Mes->Text().trimmed().toInt(), 12), dataOuNula(DataInicial), DataFinal->Date(),
                                                     base);
    // An error blanks the start date and puts the focus there, so the user enters it again. The
    // list was closed above and stays closed.
    if (!q.erro.isEmpty()) {
        limpaData(DataInicial);
        erro(q.erro, DataInicial);
        return;
    }
    // An empty statement without an error means there is nothing to search, so no message is
    // shown.
    if (q.sql.isEmpty())
        return;
    abreTitulos(q);
    PageControl1->SetActivePage(TabSheet1);
}

void TF_Recebimento_Titulo::Edit2Exit()
{
    // Cleared first, so an unknown code leaves no earlier name beside it. The code is looked up
    // among clients under the client criterion and among representatives otherwise, the only other
    // criterion that shows this edit.
    Label2->SetCaption(QString());
    const QVariant codigo = Edit2->Text().trimmed().toDouble();
    if (criterio() == Criterio::Cliente)
        Label2->SetCaption(BuscaValor(QStringLiteral("NOVRA_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_CLIENTE"), QString(), codigo)
                               .toString());
    else
        Label2->SetCaption(BuscaValor(QStringLiteral("NOVRA_FIN.REPRESENTANTE"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_REPRESENTANTE"),
                                      QString(), codigo)
                               .toString());
}

void TF_Recebimento_Titulo::b_clienteClick()
{
    const QString sql = criterio() == Criterio::Cliente
                            ? QStringLiteral("SELECT RAZAO_SOCIAL \"Razão Social\", CODIGO_CLIENTE \"Código\", NOME_FANTAZIA \"Fantasia\" FROM NOVRA_FIN.CLIENTE")
                            : QStringLiteral("SELECT RAZAO_SOCIAL \"Razão Social\", CODIGO_REPRESENTANTE \"Código\", NOME_FANTASIA \"Fantasia\" "
                                             "FROM NOVRA_FIN.REPRESENTANTE");
    F_PesquisaGlobal2->Query->Close();
    const QVariant escolha = F_PesquisaGlobal2->Open(sql, 2, 1, 1, pgWordSearch);
    // Closing the search without a choice keeps the code already typed.
    if (escolha.isNull() || !escolha.isValid())
        return;
    Edit2->SetText(TextoDoValor(escolha));
    // Called directly so the name beside the code is refreshed without waiting for the edit to
    // lose the focus.
    Edit2Exit();
}

// Refreshes the open titles after something changed them. A period is searched again from the
// screen's dates, which also brings the first tab to the front; the other criteria repeat the
// statement in m_consulta with the present base date. With no statement kept, only the details
// button is updated.
void TF_Recebimento_Titulo::Reativa_Sql()
{
    if (criterio() == Criterio::Periodo) {
        b_executaClick();
    } else if (!m_consulta.sql.isEmpty()) {
        // Works on a copy, because abreTitulos takes it by reference and then stores it in
        // m_consulta.
        BuscaTitulos::Consulta c = m_consulta;
        // The bind is added if it was absent, so a statement kept in m_consulta is expected to
        // have a DATA_BASE parameter. Client, company and other values stay those of the original
        // search, even if the screen now shows different ones.
        c.binds[QStringLiteral("DATA_BASE")] = QDateTime(DataBase->Date(), QTime(0, 0));
        abreTitulos(c);
    }
    habilitaDetalhes();
}

void TF_Recebimento_Titulo::DataBaseExit()
{
    if (DataBase->Date() == v_data_base)
        return;
    v_data_base = DataBase->Date();
    // With no list open the new date is just remembered; the next search reads it from DataBase.
    if (Q_Titulo_Aberto->Active())
        Reativa_Sql();
}

// Checks the settlement kind and sets what depends on it: the caption, v_tipo_baixa, the marking
// of several titles and the Baixar button. An empty, zero or unknown code disables the button
// quietly, while a known kind of a type that is not valid here also shows a message.
void TF_Recebimento_Titulo::Edit3Exit()
{
    Label4->SetCaption(QString());
    const QString texto = Edit3->Text().trimmed();
    if (texto.isEmpty() || texto.toDouble() == 0) {
        b_baixar->setEnabled(false);
        return;
    }
    const QVariant codigo = texto.toDouble();
    const QString tipo = tipoDaBaixa(codigo);
    if (tipo.isEmpty()) {
        b_baixar->setEnabled(false);
        return;
    }
    Label4->SetCaption(BuscaValor(QStringLiteral("NOVRA_FIN.TIPO_BAIXA"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_TIPO_BAIXA"), QString(), codigo)
                           .toString());
    v_tipo_baixa = tipo;
    if (!tipoBaixaValido(tipo)) {
        b_baixar->setEnabled(false);
        informa(mensagemTipoInvalido(), Edit3);
        // Ends the exit after informa has sent the focus back to Edit3, and stops callers such as
        // b_baixarClick from going on with that kind.
        Abort();
    }
    // Marking several rows is allowed only for the kinds that settle several titles at once;
    // b_baixarClick asks the same variosTitulos before it reads the marks.
    DBGrid1->SetMultiSelect(variosTitulos(tipo));
    m_tipoEscolhido = true;
    b_baixar->setEnabled(true);
}

void TF_Recebimento_Titulo::b_tipoClick()
{
    F_PesquisaGlobal2->Query->Close();
    const QVariant escolha = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT DESCRICAO \"Descrição\", CODIGO_TIPO_BAIXA \"Código\",\n"
                       "       DECODE(TIPO, 'C', 'Cheque Pré-Datado', 'B', 'Banco', 'N', 'Cancelamento', 'F', 'Desconto Folha', 'D', 'A Vista', 'V', 'Conversão') \"Tipo\"\n"
                       "  FROM NOVRA_FIN.TIPO_BAIXA WHERE TIPO IN ('C', 'B', 'N', 'F', 'D', 'V') AND RECEBER = 1\n"
                       "   AND novra_fin.pkg_tipo_baixa.permissao_usuario(CODIGO_TIPO_BAIXA, USER) = 1"),
        2, 1, 1, pgWordSearch);
    if (escolha.isNull() || !escolha.isValid())
        return;
    Edit3->SetText(TextoDoValor(escolha));
    // Setting the text does not run the check, so it is called here; until then v_tipo_baixa would
    // still hold the former kind.
    Edit3Exit();
}

void TF_Recebimento_Titulo::b_baixarClick()
{
    const QString texto = Edit3->Text().trimmed();
    if (texto.isEmpty() || texto.toDouble() == 0) {
        informa(QStringLiteral("Tipo de baixa inválida !"), Edit3);
        b_baixar->setEnabled(false);
        return;
    }
    // Checks the kind again, so that v_tipo_baixa and the button's state belong to the text now in
    // the edit and not to one typed earlier.
    Edit3Exit();
    if (!b_baixar->isEnabled() || !Q_Titulo_Aberto->Active() || Q_Titulo_Aberto->IsEmpty())
        return;
    const bool varios = variosTitulos(v_tipo_baixa);
    // The titles in list order: the marked ones, with the current one for the one-by-one
    // criteria; the current one alone when none is marked or the kind takes one.
    const TBookmark atual = Q_Titulo_Aberto->GetBookmark();
    const qint64 chaveAtual = qint64(Q_Titulo_Aberto->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsFloat());
    QList<qint64> titulos;
    if (varios) {
        std::vector<TBookmark> marcados = DBGrid1->SelectedRows();
        // Say rows 2 and 5 are marked and row 3 is current. Under the client criterion titles 2
        // and 5 are settled; under key, title number or barcode row 3 joins them and the sort
        // gives 2, 3, 5. With no marks, row 3 goes alone under any criterion. The find keeps a
        // current row that is already marked from being added twice.
        const Criterio c = criterio();
        if ((marcados.empty() || c == Criterio::Chave || c == Criterio::NumeroTitulo || c == Criterio::CodigoBarras)
            && std::find(marcados.begin(), marcados.end(), atual) == marcados.end()) {
            // The current title joins the marked ones at its place in the list.
            marcados.push_back(atual);
            std::sort(marcados.begin(), marcados.end(),
                      [this](TBookmark a, TBookmark b) { return Q_Titulo_Aberto->bookmarkRow(a) < Q_Titulo_Aberto->bookmarkRow(b); });
        }
        for (TBookmark b : marcados) {
            Q_Titulo_Aberto->GotoBookmark(b);
            titulos << qint64(Q_Titulo_Aberto->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsFloat());
        }
        // Reading the marked titles moved the cursor; it goes back to the user's row.
        Q_Titulo_Aberto->GotoBookmark(atual);
    } else {
        titulos << chaveAtual;
    }
    // The list has at least one title here, since the query is not empty and the current row
    // stands in when nothing is marked.
    titulo_final_baixa = titulos.last();
    Baixa baixa;
    baixa.tipoBaixa = texto.toDouble();
    baixa.titulos = titulos;
    baixa.base = DataBase->Date();
    baixa.empresaLocal = localAtual();
    // A full return applies only in return mode; the flag alone has no effect outside it.
    baixa.integral = devolucao && devolucao_integral;
    Preparacao p;
    {
        // The inner scope ends the wait cursor before a message or dialog appears.
        TWaitCursor espera;
        p = preparaBaixa(baixa);
    }
    // Nothing has been opened yet, so the user stays on the list with the marks intact. A refusal
    // without a text ends just as quietly.
    if (!p.preparada) {
        if (!p.mensagem.isEmpty())
            informa(p.mensagem, Edit3);
        return;
    }
    // A kind that takes one title is settled in the detail window on its work row. Tag is read
    // before the window is deleted, and only the value 1 leads to the receipt being posted, with
    // the observation taken from the work row.
    if (!varios) {
        auto *detalhe = CreateForm<TF_Recebimento_Titulo_Banco_Detalhe>(this, this);
        detalhe->AbreLinha(chaveAtual, true);
        detalhe->ShowModal();
        const bool gravou = detalhe->Tag == 1;
        delete detalhe;
        if (gravou) {
            TWaitCursor espera;
            lancaRecebimentoFatura(chaveAtual, linhaTrabalho(chaveAtual).observacao);
        }
    } else if (v_tipo_baixa == QLatin1String("B")) {
        auto *banco = CreateForm<TF_Recebimento_Titulo_Banco>(this, this);
        banco->DateEdit1->SetDate(DataBase->Date());
        banco->Label9->SetCaption(FormatFloat(QStringLiteral("#,###,###,##0.00"), p.total));
        banco->Edit7->SetText(documentoDeposito());
        // The company's receipt history (the kind's own replaces it at show) and its currency.
        auto empresa = consulta(QStringLiteral("SELECT E.CODIGO_HISTORICO_RECEBIMENTO, I.DESCRICAO FROM NOVRA_FIS.EMPRESA E "
                                               "LEFT JOIN NOVRA_FIN.INDICE I ON I.CODIGO_INDICE = E.CODIGO_INDICE WHERE E.CODIGO_EMPRESA = :EMPRESA"),
                                {{QStringLiteral("EMPRESA"), localAtual()}});
        // The LEFT JOIN keeps the company's row when it has no matching index, so the history code
        // still arrives and just the currency caption is blank. The fields are read by position,
        // so their order in the SELECT matters.
        empresa->Open();
        banco->Edit5->SetText(empresa->Fields(0)->AsString());
        banco->Label14->SetCaption(empresa->Fields(1)->AsString());
        banco->operacao = QStringLiteral("N");
        banco->ShowModal();
        delete banco;
    } else if (v_tipo_baixa == QLatin1String("C")) {
        if (AbreCheques)
            AbreCheques();
    } else if (v_tipo_baixa == QLatin1String("V")) {
        if (AbreConversao)
            AbreConversao();
    }
    // Done after any of the dialogs, even one closed without saving: the marks belong to the old
    // list, and the reopened one shows what is still open.
    DBGrid1->clearSelection();
    Reativa_Sql();
}

void TF_Recebimento_Titulo::b_detalhesClick()
{
    if (!Q_Titulo_Aberto->Active() || Q_Titulo_Aberto->IsEmpty())
        return;
    // The title in its editor, every control locked.
    TF_Titulo_Receber_Novo::AbreTituloBloqueado(Q_Titulo_Aberto->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value(),
                                                Q_Titulo_Aberto->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value(), this);
}

void TF_Recebimento_Titulo::TabSheet2Show()
{
    // The kinds are loaded on the first visit only, so the filter the user chose survives changing
    // tabs.
    if (!Q_Tipo->Active()) {
        Q_Tipo->Open();
        DBLookupComboBox_Tipo->reloadList();
        DBLookupComboBox_Tipo->SetKeyValue(0);
    }
    // The search period is proposed until the settled list has a period of its own.
    if (criterio() == Criterio::Periodo && !Q_Baixa->Active()) {
        DataInicial2->SetDate(DataInicial->Date());
        DataFinal2->SetDate(DataFinal->Date());
    }
    // The first visit searches by itself; later ones keep the list as it was until Pesquisar, F9
    // or a cancellation runs the search again.
    if (!Q_Baixa->Active())
        b_pesquisaClick();
}

void TF_Recebimento_Titulo::b_pesquisaClick()
{
    TWaitCursor espera;
    Q_Baixa->Close();
    // Both dates are bound at midnight, the end date included.
    Q_Baixa->ParamByName(QStringLiteral("DATA_INICIAL"))->SetValue(QDateTime(DataInicial2->Date(), QTime(0, 0)));
    Q_Baixa->ParamByName(QStringLiteral("DATA_FINAL"))->SetValue(QDateTime(DataFinal2->Date(), QTime(0, 0)));
    Q_Baixa->ParamByName(QStringLiteral("EMPRESA"))->SetValue(empresaAtual());
    Q_Baixa->ParamByName(QStringLiteral("LOCAL"))->SetValue(localAtual());
    const QVariant tipo = DBLookupComboBox_Tipo->KeyValue();
    Q_Baixa->ParamByName(QStringLiteral("TIPO_BAIXA"))->SetValue(tipo.isNull() ? QVariant(0) : tipo);
    Q_Baixa->Open();
    baixaSettled();
}

void TF_Recebimento_Titulo::baixaSettled()
{
    // The totals arrive as columns of the listed rows, so an empty list has none to read and shows
    // a blank value and a quantity of 0.
    const bool linhas = !Q_Baixa->IsEmpty();
    Label_Valor_Total->SetCaption(linhas ? Q_Baixa->FieldByName(QStringLiteral("VALOR_TOTAL"))->DisplayText() : QString());
    if (linhas)
        Label_Valor_Total->SetCaption(FormatFloat(kFormato, Q_Baixa->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat()));
    Label_Quantidade->SetCaption(linhas ? Q_Baixa->FieldByName(QStringLiteral("QUANTIDADE_TOTAL"))->AsString() : QStringLiteral("0"));
    b_cancelar->setEnabled(linhas && permite_cancelar == 1);
    b_modifica->setEnabled(linhas);
    if (!linhas) {
        // With no settlement there is no scroll to refresh the detail grid, so it is closed here
        // rather than left with the titles of the previous search.
        Q_Titulos_Baixa->Close();
        b_cancelar_titulo->setEnabled(false);
        return;
    }
    // Has the last word on b_modifica, enabled above for any row: it depends on the origin of the
    // current one.
    mostraTitulosBaixa();
}

// Tells where the current settlement comes from and puts the matching key in chave. The tests run
// in order: a bank movement wins, then a cheque, then the receipt key, which is a conversion when
// TITULO is 0. With MOVIMENTO_BANCARIO 0 and CHEQUE_PRE 45 the result is Cheque with key 45.
// Q_Baixa needs a current row.
OrigemBaixa TF_Recebimento_Titulo::origemAtual(QVariant &chave) const
{
    auto valor = [this](const char *c) { return Q_Baixa->FieldByName(QString::fromLatin1(c))->AsFloat(); };
    if (valor("MOVIMENTO_BANCARIO") != 0) {
        chave = valor("MOVIMENTO_BANCARIO");
        return OrigemBaixa::Movimento;
    }
    if (valor("CHEQUE_PRE") != 0) {
        chave = valor("CHEQUE_PRE");
        return OrigemBaixa::Cheque;
    }
    chave = valor("SEQUENCIAL_RECEBIMENTO_FATURA");
    return valor("TITULO") != 0 ? OrigemBaixa::Fatura : OrigemBaixa::Conversao;
}

// Reloads the titles of the current settlement and sets the buttons for its origin. It runs on
// each scroll of Q_Baixa, after a search and after a change in the detail window, hence the test
// for a closed or empty list.
void TF_Recebimento_Titulo::mostraTitulosBaixa()
{
    if (!Q_Baixa->Active() || Q_Baixa->IsEmpty())
        return;
    QVariant chave;
    const OrigemBaixa origem = origemAtual(chave);
    Q_Titulos_Baixa->Close();
    const QString sql = sqlTitulosDaBaixa(origem);
    // An origin without a statement leaves the detail list closed, so it shows no titles of the
    // row before.
    if (!sql.isEmpty()) {
        Q_Titulos_Baixa->SQL.SetText(sql);
        Q_Titulos_Baixa->ParamByName(QStringLiteral("CHAVE"))->SetValue(chave);
        Q_Titulos_Baixa->Open();
    }
    // A conversion's receipts are not changed here.
    b_modifica->setEnabled(origem != OrigemBaixa::Conversao);
    // Single titles can be taken out of a bank movement only, and with the same permission as a
    // whole cancellation; printing is offered for conversions alone.
    b_cancelar_titulo->setEnabled(origem == OrigemBaixa::Movimento && permite_cancelar == 1);
    b_imprime->setVisible(origem == OrigemBaixa::Conversao);
}

void TF_Recebimento_Titulo::b_cancelarClick()
{
    // The permission is tested here as well as in the button's state, so the method keeps the rule
    // however it is called.
    if (!Q_Baixa->Active() || Q_Baixa->IsEmpty() || permite_cancelar != 1)
        return;
    if (MessageBox(QStringLiteral("Deseja Realmente Cancelar a Baixa ?"), QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    QVariant chave;
    // The key is taken from the current row before anything is cancelled, because the searches
    // below reload that list.
    const OrigemBaixa origem = origemAtual(chave);
    {
        TWaitCursor espera;
        cancelaBaixa(origem, chave);
    }
    // Both lists change: the titles can be open again on the first tab, and the settlement goes
    // from the second.
    Reativa_Sql();
    b_pesquisaClick();
}

void TF_Recebimento_Titulo::b_cancelar_tituloClick()
{
    if (!Q_Titulos_Baixa->Active() || Q_Titulos_Baixa->IsEmpty() || permite_cancelar != 1)
        return;
    QVariant chave;
    // Fills chave as well as testing the origin: it is the movement's key, while the title comes
    // from the detail grid's current row.
    if (origemAtual(chave) != OrigemBaixa::Movimento)
        return;
    const QVariant titulo = Q_Titulos_Baixa->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value();
    {
        TWaitCursor espera;
        cancelaTituloMovimento(chave, titulo);
    }
    b_pesquisaClick();
    Reativa_Sql();
}

void TF_Recebimento_Titulo::b_modificaClick()
{
    if (!Q_Titulos_Baixa->Active() || Q_Titulos_Baixa->IsEmpty())
        return;
    QVariant chave;
    const OrigemBaixa origem = origemAtual(chave);
    // Double-clicking the detail grid leads here too, so conversions are refused in the method
    // itself.
    if (origem == OrigemBaixa::Conversao)
        return;
    // A cheque settles several titles: its row's receipt is the title's own.
    if (origem == OrigemBaixa::Cheque)
        chave = Q_Titulos_Baixa->FieldByName(QStringLiteral("ID_RECEBIMENTO_TITULO_CHEQUE"))->Value();
    auto *detalhe = CreateForm<TF_Recebimento_Titulo_Banco_Detalhe>(this, this);
    detalhe->AbreRecebimento(origem, chave, Q_Titulos_Baixa->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value());
    detalhe->ShowModal();
    delete detalhe;
    // Only the titles of this settlement are read again; the settlement list, with its totals,
    // stays as it was searched.
    mostraTitulosBaixa();
}

void TF_Recebimento_Titulo::b_imprimeClick()
{
    // The conversion's receipt key leads to the titles the conversion created, and those are the
    // ones the notes are printed for, not the titles it settled.
    QVariant chave;
    if (origemAtual(chave) != OrigemBaixa::Conversao)
        return;
    imprimeNotasPromissorias(titulosDestinoConversao(chave));
}
