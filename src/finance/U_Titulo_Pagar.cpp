/*
 * Runs the list of payable titles: it builds the search, shows the rows, prepares the modal editor
 * and checks a title before it is stored or removed. Opening Q_TituloPagar goes through its
 * before-open handler, which turns the search controls into active SQL blocks and parameter
 * values. The new, change and delete buttons hand that same dataset to F_Titulo_Pagar_Detalhe, and
 * the dataset's events here fill, validate and complete the record. Log_Novra carries the audit
 * text from a button to the editor's commit callback. FormCreate must run before a search or a
 * button, since it creates the editor and keeps the SQL text that each search restores.
 */
#include "finance/U_Titulo_Pagar.h"
#include "db/Field.h"

#include "finance/ListagemTitulos.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "finance/U_Titulo_Pagar_Detalhe.h"
#include "finance/U_Titulo_Pagar_SQL.h"
#include "framework/U_Preview.h"
#include "module/U_NOVRA.h"
#include "sys/FormatSettings.h"
#include "vcl/Dialogs.h"

#include <QGridLayout>
#include <QRegularExpression>

// The destructor resets this pointer only when it still names the form being destroyed, so a
// second instance does not lose its own registration.
TF_Titulo_Pagar *F_Titulo_Pagar = nullptr;

namespace {

// Date columns read through the derived selection stay dates.
const char *const kCamposData[] = {
    "DATA_EMISSAO",      "DATA_VENCIMENTO_ORIGINAL", "DATA_VENCIMENTO",       "DATA_DESCONTO", "DATA_FECHAMENTO_CAMBIO",
    "DATA_BAIXA",        "DATA_APROVACAO_PAGTO",     "DATA_REDIRECIONAMENTO", "DATA_BAIXA_PAGFOR", "DATA_CRIACAO",
    "DATA_INTEGRACAO",   "DATA_ENVIO",               "P_HOJE",                "P_DATA_EMISSAO", "P_DATA_VENCIMENTO",
    "P_DATA_BAIXA",
};

// Amounts shown with two decimals. AfterOpen looks each name up with FindField and skips those the
// query does not return, so a column may be listed here before the SQL has it.
const char *const kFormatoValor[] = {
    "VALOR", "VALOR_TITULO", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA", "MORA_DIARIA",
    "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS", "VALOR_CARTEIRA", "TAXA_BOLETO", "VALOR_ATUALIZADO",
    "VALOR_ATUALIZADO_DOLAR", "VALOR_TOTAL", "VALOR_LIQUIDO_DOLAR",
};

// Amounts a new title starts with as 0 instead of null. The insert handler uses each field without
// a null test, so every name here must be a column of the query.
const char *const kZeroNovo[] = {
    "VALOR", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA", "MORA_DIARIA", "JUROS_MULTA",
    "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS", "VALOR_CARTEIRA", "TAXA_BOLETO", "VALOR_FECHAMENTO_CAMBIO",
};

// Abort leaves by an exception, as in the VCL, so control does not come back to the caller. The
// validations depend on this: they have no return after erro, aviso or informacao, and a failed
// check in a Before event stops the post or delete.
void erro(const QString &texto)
{
    MessageBox(texto, QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
    Abort();
}
void aviso(const QString &texto)
{
    MessageBox(texto, QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
    Abort();
}
void informacao(const QString &texto)
{
    MessageBox(texto, QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
    Abort();
}

// Takes plain Latin-1 column names and returns the field unchecked, for columns that the query
// must have. Code that can live without a column calls FindField and tests the result.
TField *campo(TDataSet *ds, const char *nome) { return ds->FieldByName(QString::fromLatin1(nome)); }

// A value that must be a number, failing as the conversion does.
double numeroDe(const QVariant &v)
{
    // Tested before converting, because a typed null can convert to 0 with no error. Without this
    // a failed lookup would be stored as key 0.
    if (v.isNull() || !v.isValid())
        throw Exception(QStringLiteral("Could not convert variant of type (Null) into type (Double)"));
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        throw Exception(QStringLiteral("Could not convert variant of type (String) into type (Double)"));
    return d;
}

// Reduces a date, a date with time or a day count to the calendar day, so that comparisons ignore
// the hour. Null gives an invalid QDate; callers must test isValid before ordering dates, while
// comparing two results for equality also works when both are invalid.
QDate diaDe(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return QDate();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    // Any other type is read as a number of days, and the fraction that holds the time is dropped.
    return sys::daysToDateTime(v.toDouble()).date();
}

// The formatter takes a date with time, so midnight is supplied; the short date format of the
// settings decides what is shown.
QString dataCurta(const QDate &d) { return sys::formatDateTime(sys::formatSettings().ShortDateFormat, QDateTime(d, QTime(0, 0))); }

// Does nothing for a null, disabled or hidden control, so validations can call it even when the
// post was not started from a visible editor.
void focaSePuder(QWidget *w)
{
    if (w && w->isEnabled() && w->isVisible())
        w->setFocus();
}

}  // namespace

// Creates the queries, the search controls, the grid and the report, but opens no query. The first
// search waits for FormShow, because it needs the SQL text saved in FormCreate and a chosen item
// in both combo boxes.
TF_Titulo_Pagar::TF_Titulo_Pagar(QWidget *owner) : TF_EntryGrid2(owner)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar"));
    SetCaption(QStringLiteral("Título a Pagar"));

    Q_TituloPagar = NovaQuery(this, QStringLiteral("Q_TituloPagar"), titulo_pagar_sql::principal());
    // The columns are declared as dates before the first opening, so values that come through the
    // derived selection are not typed by guesswork. The P_ names at the end of the list are
    // columns too, not parameters.
    for (const char *c : kCamposData)
        Q_TituloPagar->AddField(QString::fromLatin1(c), TFieldType::DateTime);
    UPD_TituloPagar = new TUpdateSQL(this);
    UPD_TituloPagar->InsertSQL.SetText(titulo_pagar_sql::insercao());
    UPD_TituloPagar->ModifySQL.SetText(titulo_pagar_sql::alteracao());
    UPD_TituloPagar->DeleteSQL.SetText(titulo_pagar_sql::exclusao());
    // With cached updates a post changes the dataset in memory; the database changes when the
    // updates are applied through the three statements of UPD_TituloPagar. This is why AfterPost
    // can meet a title that is not stored yet.
    Q_TituloPagar->SetCachedUpdates(true);
    Q_TituloPagar->SetUpdateObject(UPD_TituloPagar);
    // The criteria are built in this event and not in the search button, so any code that sets
    // parameters and opens the query gets the same blocks and user restrictions.
    Q_TituloPagar->BeforeOpen = [this](TDataSet *ds) { Q_TituloPagarBeforeOpen(ds); };
    Q_TituloPagar->AfterOpen = [this](TDataSet *ds) { Q_TituloPagarAfterOpen(ds); };
    Q_TituloPagar->AfterInsert = [this](TDataSet *ds) { Q_TituloPagarAfterInsert(ds); };
    Q_TituloPagar->BeforePost = [this](TDataSet *ds) { Q_TituloPagarBeforePost(ds); };
    Q_TituloPagar->AfterPost = [this](TDataSet *ds) { Q_TituloPagarAfterPost(ds); };
    Q_TituloPagar->AfterEdit = [this](TDataSet *ds) { Q_TituloPagarAfterEdit(ds); };
    Q_TituloPagar->BeforeDelete = [this](TDataSet *ds) { Q_TituloPagarBeforeDelete(ds); };
    DS_TituloPagar = new TDataSource(this);
    DS_TituloPagar->SetDataSet(Q_TituloPagar);

    Q_Empresa = NovaQuery(this, QStringLiteral("Q_Empresa"), titulo_pagar_sql::empresas());
    DS_Empresa = new TDataSource(this);
    DS_Empresa->SetDataSet(Q_Empresa);
    Q_BloqueiaAlteracaoTitulo = NovaQuery(this, QStringLiteral("Q_BloqueiaAlteracaoTitulo"), titulo_pagar_sql::bloqueiaAlteracao());
    Q_Ocorrencias = NovaQuery(this, QStringLiteral("Q_Ocorrencias"), titulo_pagar_sql::ocorrencias());
    Q_ValidaEmpresa = NovaQuery(this, QStringLiteral("Q_ValidaEmpresa"), titulo_pagar_sql::validaEmpresa());

    auto *grade = new QGridLayout(Panel_Client);
    Combo_Empresa = new TDBLookupComboBox(Panel_Client);
    Combo_Empresa->setObjectName(QStringLiteral("Combo_Empresa"));
    Combo_Empresa->ListSource = DS_Empresa;
    Combo_Empresa->KeyField = QStringLiteral("CODIGO_EMPRESA");
    Combo_Empresa->ListField = QStringLiteral("RAZAO_SOCIAL");
    Combo_Empresa->OnCloseUp = [this](QObject *, int) { Combo_EmpresaCloseUp(); };
    grade->addWidget(new TLabel(Panel_Client, QStringLiteral("Empresa")), 0, 0);
    grade->addWidget(Combo_Empresa, 0, 1, 1, 3);
    ComboBox1 = new TComboBox(Panel_Client);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The position of each item is part of the logic. It selects the SQL block (item 3 turns on
    // CRITERIO-03), the operators offered in ComboBox1Change and the parameter filled in the
    // before-open handler. Inserting or moving an item means changing all three places and the
    // block numbers in the SQL.
    ComboBox1->SetItems({QStringLiteral("Numero_Titulo"), QStringLiteral("Sequencial_Titulo_Pagar"), QStringLiteral("Codigo_Especie"),
                         QStringLiteral("Numero_Titulo_Banco"), QStringLiteral("Favorecido"), QStringLiteral("Nome_Fantasia_Fornecedor"),
                         QStringLiteral("Data_Emissao"), QStringLiteral("Data_Vencimento"), QStringLiteral("Data_Baixa"), QStringLiteral("Valor"),
                         QStringLiteral("Código Fornecedor")});
    ComboBox1->OnChange = [this](QObject *) { ComboBox1Change(); };
    ComboBox2 = new TComboBox(Panel_Client);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    Word_Search = new TEdit(Panel_Client);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    grade->addWidget(new TLabel(Panel_Client, QStringLiteral("Campo")), 1, 0);
    grade->addWidget(ComboBox1, 1, 1);
    grade->addWidget(new TLabel(Panel_Client, QStringLiteral("Operador")), 1, 2);
    grade->addWidget(ComboBox2, 1, 3);
    grade->addWidget(new TLabel(Panel_Client, QStringLiteral("Conteúdo")), 2, 0);
    grade->addWidget(Word_Search, 2, 1, 1, 3);
    RadioMaiuscula = new TRadioButton(Panel_Client, QStringLiteral("&Maiúsculas"));
    RadioMinuscula = new TRadioButton(Panel_Client, QStringLiteral("Minús&culas"));
    RadioIdentico = new TRadioButton(Panel_Client, QStringLiteral("I&dêntico"));
    RadioMaiuscula->SetChecked(true);
    grade->addWidget(RadioMaiuscula, 3, 0);
    grade->addWidget(RadioMinuscula, 3, 1);
    grade->addWidget(RadioIdentico, 3, 2);
    CheckBox1 = new TCheckBox(Panel_Client, QStringLiteral("Abertos"));
    CheckBox1->SetChecked(true);
    CheckBox1->setStyleSheet(QStringLiteral("color: navy"));
    CheckBox2 = new TCheckBox(Panel_Client, QStringLiteral("Liquidados"));
    CheckBox3 = new TCheckBox(Panel_Client, QStringLiteral("Vencidos"));
    CheckBox3->setStyleSheet(QStringLiteral("color: red"));
    CheckBox4 = new TCheckBox(Panel_Client, QStringLiteral("PagFor"));
    CheckBox2->OnClick = [this](QObject *) { CheckBox2Click(); };
    CheckBox4->OnClick = [this](QObject *) { CheckBox4Click(); };
    grade->addWidget(CheckBox1, 4, 0);
    grade->addWidget(CheckBox2, 4, 1);
    grade->addWidget(CheckBox3, 4, 2);
    grade->addWidget(CheckBox4, 4, 3);
    B_Pesquisa = new TButton(Panel_Client, QStringLiteral("Pesquisa"));
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->OnClick = [this](QObject *s) { B_PesquisaClick(s); };
    grade->addWidget(B_Pesquisa, 2, 4);

    DBGrid1 = new TDBGrid(Panel_Client);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DS_TituloPagar);
    // The grid never edits in place; changes go through the editor, where the buttons prepare the
    // audit text and the approval check first.
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetMultiSelect(true);
    // The order matters beyond the display: the RETORNO column is addressed by its index right
    // after the loop. A column added before it shifts that index.
    const struct {
        const char *campo, *titulo;
        int largura;
    } colunas[] = {
        {"CODIGO_EMPRESA", "Empresa", 46}, {"SEQUENCIAL_TITULO_PAGAR", "Chave", 59}, {"CODIGO_ESPECIE", "Espécie", 64},
        {"NUMERO_TITULO", "Número", 93}, {"CODIGO_FORNECEDOR", "Fornecedor", 70}, {"RAZAO_SOCIAL_FORNECEDOR", "Favorecido", 280},
        {"DATA_VENCIMENTO", "Vencimento", 63}, {"CIFRA", "Moeda", 40}, {"VALOR", "Valor", 68}, {"SITUACAO", "Situação", 67},
        {"RETORNO", "PagFor", 40}, {"VALOR_ATUALIZADO", "Valor Atualizado", 89}, {"VALOR_PAGO", "Valor Pago", 81},
        {"NUMERO_TITULO_BANCO", "Nº Título Banco", 93}, {"DATA_VENCIMENTO_ORIGINAL", "Vencto Original", 82},
        {"DATA_BAIXA", "Liquidação", 64}, {"CODIGO_TIPO_BAIXA", "Tipo Baixa", 64},
        {"DESCRICAO_MODALIDADE_PAGAMENTO", "Modalidade Pagamento", 199}, {"CODIGO_BANCO_PAGAMENTO", "Banco Pagamento", 98},
        {"CODIGO_AGENCIA_PAGAMENTO", "Agência Pagamento", 107}, {"NUMERO_CONTA_PAGAMENTO", "Conta Corrente Pagamento", 140},
        {"DOCUMENTO_PAGAMENTO", "Documento Pagamento", 139},
    };
    for (const auto &c : colunas)
        DBGrid1->AddColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
    // Index 10 is RETORNO, counting CODIGO_EMPRESA as 0. The reference points into the Columns
    // container, so no column should be added while it is in use.
    TColumn &pagFor = DBGrid1->Columns[10];
    pagFor.CheckBox = true;
    pagFor.Alignment = TAlignment::taCenter;
    pagFor.TitleAlignment = TAlignment::taCenter;
    DBGrid1->RowTextColor = [this](TDataSet *ds, int row) { return CorTextoTitulo(ds, row); };
    // Goes through the button's Click rather than calling the handler, so a double click follows
    // the same path as the button.
    DBGrid1->OnDblClick = [this](QObject *) { B_Altera->Click(); };
    DBGrid1->OnTitleClick = [this](QObject *, int c) { OnCliqueTitulo(DBGrid1, c); };
    Grid = DBGrid1;
    grade->addWidget(DBGrid1, 5, 0, 1, 5);
    B_Print->setEnabled(true);

    MontaRelatorio();
    MontaRecibo();
}

TF_Titulo_Pagar::~TF_Titulo_Pagar()
{
    // Called from the destructor body, where the query and the editor still exist. A virtual call
    // made here resolves to this class's version, even if a derived class overrides it.
    FormDestroy();
    if (F_Titulo_Pagar == this)
        F_Titulo_Pagar = nullptr;
}

void TF_Titulo_Pagar::MontaRelatorio()
{
    ModeloListagem m;
    m.titulo = QStringLiteral("Listagem de Títulos a Pagar");
    // This order is repeated in two places: Marcas[0] to Marcas[3] below, and the list of check
    // boxes given to MarcaEstados when printing. Changing one alone would put a tick beside the
    // wrong label.
    m.marcas = {QStringLiteral("Abertos"), QStringLiteral("Liquidados"), QStringLiteral("Vencidos"), QStringLiteral("PagFor")};
    // Each entry has title, field, left position and width. A column starts where the one before
    // it ends: "Chave" starts at 8 and is 13 wide, so "Esp." starts at 21, and 21 + 9 puts
    // "Número" at 30. Widening a column means moving all that follow; the last one ends at 180 +
    // 16 = 196. The flag is true for the four amount columns.
    m.colunas = {
        {"Emp.", "CODIGO_EMPRESA", 0, 8, false},       {"Chave", "SEQUENCIAL_TITULO_PAGAR", 8, 13, false},
        {"Esp.", "CODIGO_ESPECIE", 21, 9, false},       {"Número", "NUMERO_TITULO", 30, 18, false},
        {"Favorecido", "RAZAO_SOCIAL_FORNECEDOR", 48, 46, false}, {"Emissão", "DATA_EMISSAO", 94, 17, false},
        {"Vencimento", "DATA_VENCIMENTO", 111, 17, false}, {"Vr. Original", "VALOR", 128, 17, true},
        {"Vr. Aberto", "VALOR_ABERTO", 145, 17, true},  {"Vr. Atualizado", "VALOR_ATUALIZADO", 162, 18, true},
        {"Vr.Pago", "VALOR_PAGO", 180, 16, true},
    };
    m.totalLeft = 110;
    m.rodape = QStringLiteral("Contas a Pagar");
    m.rodapeWidth = 40;
    m.emissaoLeft = 45;
    // Given as a function and not as text, so the user name can be read when the report needs it
    // instead of being fixed when the form is built.
    m.usuario = [] { return QStringLiteral("Usuário: ") + UsuarioBanco(); };
    m_listagem = std::make_unique<TListagemTitulos>(this, Q_TituloPagar, m);
    // These pointers are borrowed from the object held by m_listagem. They stay valid as long as
    // it does, and must be taken again if m_listagem is ever rebuilt.
    ppRelatorio = m_listagem->Relatorio;
    imgLogotipo = m_listagem->Logotipo;
    ckAbertos = m_listagem->Marcas[0];
    ckLiquidados = m_listagem->Marcas[1];
    ckVencidos = m_listagem->Marcas[2];
    ckPagFor = m_listagem->Marcas[3];
    lbEmpresa = m_listagem->Empresa;
    lbRodape = m_listagem->Rodape;
    lbUsuario = m_listagem->Usuario;
}

void TF_Titulo_Pagar::FormCreate()
{
    TF_EntryGrid2::FormCreate();
    // The editor is kept in a global pointer but has this form as parent; FormDestroy uses that
    // parent to decide whether the editor is its own to delete.
    F_Titulo_Pagar_Detalhe = CreateForm<TF_Titulo_Pagar_Detalhe>(this);
    F_Titulo_Pagar_Detalhe->LigaDados(DS_TituloPagar);
    F_Titulo_Pagar_Detalhe->MainTable = Q_TituloPagar;
    // The editor borrows this form's idea of today, so both judge dates by the same day. The
    // lambda captures this, hence the editor must not outlive the list.
    F_Titulo_Pagar_Detalhe->DataEstacao = [this] { return DataEstacao(); };
    // The audit text prepared by the change and delete buttons goes in the save's own transaction.
    F_Titulo_Pagar_Detalhe->OnCommit = [this](bool excluindo) {
        if (!excluindo)
            F_Titulo_Pagar_Detalhe->AplicaRemocaoNotas();
        if (!Log_Novra.isEmpty())
            Registra_Log_Novra(Log_Novra, excluindo ? QStringLiteral("Exclusão") : QStringLiteral("Alteração"), objectName());
    };
    MainTable = Q_TituloPagar;
    // "O" lets the before-delete handler remove titles of any origin. FormShow changes it to "T",
    // so the restriction by origin begins once the list is shown, while a form that was created
    // but not shown keeps the wider permission.
    v_origem = QStringLiteral("O");
    // Copy of the text as it was before any search. Searches switch blocks and rewrite operators
    // inside Q_TituloPagar, and B_PesquisaClick returns to this copy. It must be taken before the
    // first opening.
    sql_titulo_pagar = Q_TituloPagar->SQL.Text();
    Q_BloqueiaAlteracaoTitulo->Close();
    Q_BloqueiaAlteracaoTitulo->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(EmpresaAtual());
    Q_BloqueiaAlteracaoTitulo->Open();
}

void TF_Titulo_Pagar::FormDestroy()
{
    TF_EntryGrid2::FormDestroy();
    if (Q_TituloPagar)
        Q_TituloPagar->Close();
    // The global pointer may name an editor that belongs to another instance, so only one whose
    // parent is this form is deleted. Setting it to null lets the method run again from the
    // destructor without a second delete.
    if (F_Titulo_Pagar_Detalhe && F_Titulo_Pagar_Detalhe->parent() == this) {
        delete F_Titulo_Pagar_Detalhe;
        F_Titulo_Pagar_Detalhe = nullptr;
    }
}

// Order counts here: the companies are opened before one is chosen, and ComboBox1Change fills the
// operator list before the search reads it. Key 0 stands for no company, so the first search
// covers every company that the other criteria let through.
void TF_Titulo_Pagar::FormShow()
{
    Q_Empresa->Close();
    Q_Empresa->Open();
    Combo_Empresa->SetKeyValue(0);
    ComboBox1->SetItemIndex(0);
    ComboBox1Change();
    ComboBox2->SetItemIndex(0);
    B_PesquisaClick(B_Pesquisa);
    // PreparaEditor copies these two values into the editor's context, so work started from the
    // visible list begins with both switched off.
    titulo = false;
    utiliza_devolucao = 0;
    v_origem = QStringLiteral("T");
    TF_EntryGrid2::FormShow();
}

void TF_Titulo_Pagar::FormKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    // The base form sees the key first and receives it by reference. If it changes the key, the
    // test below works on the changed value and no search starts.
    TF_EntryGrid2::FormKeyDown(key, shift);
    if (key == 120)  // F9
        B_Pesquisa->Click();
}

// Returns 0 when nothing is chosen, and 0 has a meaning for both users of the result: the search
// leaves out the company block, and a new title falls back to the current company.
double TF_Titulo_Pagar::EmpresaEscolhida() const
{
    const QVariant v = Combo_Empresa->KeyValue();
    return v.isNull() ? 0 : v.toDouble();
}

// Fills the parameters that a search by situation needs, except RETORNO_PAGFOR, which the search
// button sets itself. It must run before Open, because the before-open handler chooses the SQL
// blocks from these values.
void TF_Titulo_Pagar::SituacaoParametros()
{
    Q_TituloPagar->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(EmpresaEscolhida());
    Q_TituloPagar->ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioBanco());
    // The key is reset because a value other than 0 makes the before-open handler ignore the three
    // situation marks and look for that single title.
    Q_TituloPagar->ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(0);
    auto sn = [](TCheckBox *c) { return c->Checked() ? QStringLiteral("S") : QStringLiteral("N"); };
    Q_TituloPagar->ParamByName(QStringLiteral("ABERTO"))->SetAsString(sn(CheckBox1));
    Q_TituloPagar->ParamByName(QStringLiteral("LIQUIDADO"))->SetAsString(sn(CheckBox2));
    Q_TituloPagar->ParamByName(QStringLiteral("VENCIDO"))->SetAsString(sn(CheckBox3));
}

void TF_Titulo_Pagar::B_PesquisaClick(QObject *)
{
    TWaitCursor espera;
    Q_TituloPagar->Close();
    // Starting again from the saved text drops the operators and blocks that earlier searches left
    // behind.
    Q_TituloPagar->SQL.SetText(sql_titulo_pagar);
    SituacaoParametros();
    Q_TituloPagar->ParamByName(QStringLiteral("RETORNO_PAGFOR"))->SetAsInteger(CheckBox4->Checked() ? 1 : 0);
    Q_TituloPagar->Open();
}

// Reopens with the new company without restoring the SQL text or touching RETORNO_PAGFOR, which
// keeps the value of the last search. The text typed in Word_Search still counts, since the
// before-open handler reads it on every opening.
void TF_Titulo_Pagar::Combo_EmpresaCloseUp()
{
    Q_TituloPagar->Close();
    SituacaoParametros();
    Q_TituloPagar->Open();
}

void TF_Titulo_Pagar::ComboBox1Change()
{
    const int i = ComboBox1->ItemIndex();
    // Items 1 and 6 to 9 are the key, the three dates and the amount. Their text is converted to a
    // number or a date, so the operators that add "%" are not offered: "%12%" would fail the
    // conversion. For the other items those operators come first, so "Contendo" is the default
    // there and "=" here.
    const bool comparacao = i == 1 || (i >= 6 && i <= 9);
    QStringList operadores{QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
    if (!comparacao)
        operadores = QStringList{QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado")} + operadores;
    ComboBox2->SetItems(operadores);
    ComboBox2->SetItemIndex(0);
}

void TF_Titulo_Pagar::CheckBox4Click()
{
    // Turning PagFor off leaves the other marks as they are. Turning it on asks for open and
    // overdue titles without the settled ones, which the before-open handler translates into
    // CRITERIO-A alone.
    if (!CheckBox4->Checked())
        return;
    CheckBox1->SetChecked(true);
    CheckBox3->SetChecked(true);
    CheckBox2->SetChecked(false);
}

// Runs on any click on Liquidados, whether it was ticked or cleared, so PagFor ends unticked both
// ways.
void TF_Titulo_Pagar::CheckBox2Click() { CheckBox4->SetChecked(false); }

bool TF_Titulo_Pagar::RestringeTitulosUsuario()
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #4043*/ NVL(VISUALIZAR_TITULO_PAGAR, 0) FROM NOVRA_RH.FUNCIONARIO WHERE USERNAME = :USUARIO"));
    q->ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioBanco().trimmed());
    q->Open();
    // A user with no employee row is treated like one whose permission is null or 0: restricted.
    // The safe reading is the default, and only a value other than 0 lifts the restriction.
    return q->IsEmpty() || q->Fields(0)->AsInteger() == 0;
}

void TF_Titulo_Pagar::AplicaOperadorPesquisa(const QString &bloco, const QString &operador)
{
    // The three text operators all become LIKE; what sets them apart is where the caller places
    // "%" in the value.
    const bool parecido = operador == QLatin1String("Contendo") || operador == QLatin1String("Iniciado") || operador == QLatin1String("Finalizado");
    const QString novo = parecido ? QStringLiteral("LIKE") : operador;
    // The block's one comparison, whatever operator an earlier search left in it.
    static const QRegularExpression comparacao(QStringLiteral("(<>|<=|>=|=|<|>|\\bLIKE\\b)(\\s*:)"));
    // A line belongs to the block when it contains the block's name. The pattern accepts an
    // operator only when a colon follows it, and "\\2" puts that colon and its spacing back, so
    // the parameter survives. With "<" chosen, "CAMPO >= :P" becomes "CAMPO < :P", and a later
    // search can match and replace it again.
    QStringList linhas = Q_TituloPagar->SQL.Lines();
    for (QString &l : linhas)
        if (l.contains(bloco))
            l.replace(comparacao, novo + QStringLiteral("\\2"));
    Q_TituloPagar->SQL.Assign(linhas);
}

void TF_Titulo_Pagar::Q_TituloPagarBeforeOpen(TDataSet *)
{
    TQuery *q = Q_TituloPagar;
    // All known blocks are switched off before any is chosen, otherwise the criteria of the
    // previous opening would add to those of this one.
    AtivaBlocosSQL(q, titulo_pagar_sql::blocos(), false);
    auto param = [q](const char *n) { return q->ParamByName(QString::fromLatin1(n)); };
    // Uses the server's day at midnight, so the SQL does not depend on the clock of the
    // workstation. The red and blue of the grid use DataEstacao instead.
    param("HOJE")->SetAsDateTime(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
    param("USUARIO")->SetAsString(UsuarioBanco().trimmed());
    QStringList ligados;
    if (RestringeTitulosUsuario())
        ligados << QStringLiteral("CRITERIO-U");
    ligados << QStringLiteral("CRITERIO-U2");
    // A parameter never given a value counts as 0, so the tests below leave its block off instead
    // of failing on null.
    auto numero = [](TParam *p) { return p->Value().isNull() ? 0.0 : p->Value().toDouble(); };
    if (numero(param("EMPRESA")) != 0)
        ligados << QStringLiteral("CRITERIO-E");
    if (numero(param("RETORNO_PAGFOR")) == 1)
        ligados << QStringLiteral("CRITERIO-R");
    // A key set by the caller outranks the situation marks: the title is found whether open,
    // settled or overdue. The user, company and PagFor blocks chosen above still apply.
    if (numero(param("CHAVE")) != 0) {
        ligados << QStringLiteral("CRITERIO-01");
    } else {
        const bool a = param("ABERTO")->Value().toString() == QLatin1String("S");
        const bool l = param("LIQUIDADO")->Value().toString() == QLatin1String("S");
        const bool v = param("VENCIDO")->Value().toString() == QLatin1String("S");
        // Each mix of marks has its own blocks. The initial state, Abertos alone, gives S, N, N
        // and turns on CRITERIO-A and CRITERIO-B; adding Liquidados gives S, S, N and CRITERIO-F
        // instead. With all three marks or none, no branch matches and the situation does not
        // limit the search.
        if (a && !l && !v)
            ligados << QStringLiteral("CRITERIO-A") << QStringLiteral("CRITERIO-B");
        else if (a && l && !v)
            ligados << QStringLiteral("CRITERIO-F");
        else if (a && !l && v)
            ligados << QStringLiteral("CRITERIO-A");
        else if (!a && l && !v)
            ligados << QStringLiteral("CRITERIO-D");
        else if (!a && l && v)
            ligados << QStringLiteral("CRITERIO-C");
        else if (!a && !l && v)
            ligados << QStringLiteral("CRITERIO-A") << QStringLiteral("CRITERIO-C");
    }
    AtivaBlocosSQL(q, ligados, true);

    const QString texto = Word_Search->Text();
    if (texto.isEmpty())
        return;
    const int n = ComboBox1->ItemIndex();
    // The item number is padded to two digits: item 7 gives CRITERIO-07 and item 10 gives
    // CRITERIO-10. The names in the SQL must keep this form.
    const QString bloco = QStringLiteral("CRITERIO-%1").arg(n, 2, 10, QLatin1Char('0'));
    AtivaBlocosSQL(q, {bloco}, true);
    const QString operador = ComboBox2->Text();
    AplicaOperadorPesquisa(bloco, operador);
    // The case options change the typed text, not the column, so "Idêntico" sends it as typed
    // apart from outer spaces. The wildcards are added after trimming: "abc" with Maiúsculas and
    // "Iniciado" is sent as "ABC%".
    QString valor = RadioMaiuscula->Checked() ? texto.toUpper().trimmed() : RadioMinuscula->Checked() ? texto.toLower().trimmed() : texto.trimmed();
    if (operador == QLatin1String("Contendo"))
        valor = QLatin1Char('%') + valor + QLatin1Char('%');
    else if (operador == QLatin1String("Iniciado"))
        valor += QLatin1Char('%');
    else if (operador == QLatin1String("Finalizado"))
        valor = QLatin1Char('%') + valor;
    // Converts the text to the type of the chosen column. A failed conversion throws out of the
    // before-open event, so the query stays closed instead of running with an old value.
    switch (n) {
    case 1:
    case 9: {
        double d = 0;
        if (!sys::strToFloat(valor, d))
            throw Exception(MensagemValorInvalido(valor, TFieldType::Float));
        // For item 1 the key is filled after the situation blocks were chosen with CHAVE at 0. A
        // key typed by the user is therefore combined with the marks and may use any comparison,
        // unlike a key set by a caller before opening.
        param(n == 1 ? "CHAVE" : "VALOR")->SetAsFloat(d);
        break;
    }
    case 6:
    case 7:
    case 8: {
        // The format is fixed and does not follow the short date setting. An impossible day such
        // as 31/02 gives an invalid date and is refused.
        const QDate d = QDate::fromString(valor, QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            throw Exception(MensagemValorInvalido(valor, TFieldType::DateTime));
        param(n == 6 ? "DATA_EMISSAO" : n == 7 ? "DATA_VENCIMENTO" : "DATA_BAIXA")->SetAsDateTime(QDateTime(d, QTime(0, 0)));
        break;
    }
    default: {
        // Indexed by the item number of ComboBox1: item 4 fills FAVORECIDO. The null entries at 1
        // and 6 to 9 are the items handled by the cases above; they keep the later names in
        // position.
        static const char *const nomes[] = {"NUMERO_TITULO", nullptr, "CODIGO_ESPECIE", "NUMERO_TITULO_BANCO", "FAVORECIDO",
                                            "NOME_FANTASIA", nullptr, nullptr, nullptr, nullptr, "CODIGO_FORNECEDOR"};
        if (n >= 0 && n <= 10 && nomes[n])
            param(nomes[n])->SetAsString(valor);
    }
    }
}

void TF_Titulo_Pagar::Q_TituloPagarAfterOpen(TDataSet *ds)
{
    for (const char *c : kFormatoValor)
        if (TField *f = ds->FindField(QString::fromLatin1(c)))
            f->DisplayFormat = QStringLiteral(",0.00");
    // Exchange values need four decimals, as two would hide part of the rate. They are kept out of
    // kFormatoValor so that one loop does not undo the other.
    for (const char *c : {"VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"})
        if (TField *f = ds->FindField(QString::fromLatin1(c)))
            f->DisplayFormat = QStringLiteral(",0.0000");
}

// Reads the values by row number, since the grid paints rows other than the current record;
// AsString and the like would give the current record's values for each row. An invalid colour
// leaves the grid's own.
QColor TF_Titulo_Pagar::CorTextoTitulo(TDataSet *ds, int row) const
{
    TField *baixa = ds->FindField(QStringLiteral("DATA_BAIXA"));
    TField *vencimento = ds->FindField(QStringLiteral("DATA_VENCIMENTO"));
    if (!baixa || !vencimento)
        return QColor();
    if (!ds->rowValue(row, baixa->Index()).isNull())
        return QColor();
    const QDate v = diaDe(ds->rowValue(row, vencimento->Index()));
    // The comparison is strict: an unpaid title due yesterday is red, while one due today is still
    // blue. One without a due date is blue as well.
    return v.isValid() && v < DataEstacao() ? clr::clRed : QColor(Qt::blue);
}

int TF_Titulo_Pagar::DiasEmissaoAvulso()
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #4043*/ NVL(VALOR_N, 0) FROM NOVRA_FIS.PARAMETRO_CONTABIL WHERE NOME = 'p$dias_emissao_titulo_avulso'"));
    q->Open();
    // A missing or null parameter gives 0, which the callers take as the feature being off.
    return q->IsEmpty() ? 0 : q->Fields(0)->AsInteger();
}

bool TF_Titulo_Pagar::habilitarDataEmissao(TDataSet *ds)
{
    // Cheap tests come first, so the parameter is read from the database only for a new title of
    // origin "D". A title made from an entry note gets origin "M" and never qualifies.
    return ds->State() == TDataSetState::dsInsert && campo(ds, "ORIGEM")->AsString() == QLatin1String("D") && DiasEmissaoAvulso() > 0;
}

// Gathers what the editor must know about its surroundings. Called on insert and on edit, and
// directly when a title is only viewed, because viewing puts the dataset in neither state.
void TF_Titulo_Pagar::PreparaEditor()
{
    if (!F_Titulo_Pagar_Detalhe)
        return;
    TContextoTituloPagar &c = F_Titulo_Pagar_Detalhe->Contexto;
    // Starts from an empty context, so that nothing of an earlier note or return stays behind when
    // the conditions below do not hold.
    c = TContextoTituloPagar();
    if (F_Nota_Entrada_Detalhe_Novo) {
        c.juntoNotaEntrada = true;
        c.modoNota = F_Nota_Entrada_Detalhe_Novo->flag;
        c.insereDataVencimento = F_Nota_Entrada_Detalhe_Novo->InsereDataVencimentoTitulo;
    }
    c.listaVisivel = isVisible();
    c.titulo = titulo;
    c.utiliza_devolucao = utiliza_devolucao;
    c.empresaDevolucao = v_EmpresaDevolucao;
    c.fornecedorDevolucao = v_ClienteDevolucao;
    c.valorDevolucao = v_ValorDevolucao;
    // Passed as functions because the answer can change while the editor is open:
    // habilitarDataEmissao depends on the dataset's state and on the current origin.
    c.habilitarDataEmissao = [this] { return habilitarDataEmissao(Q_TituloPagar); };
    c.pesquisaParcelas = [this] { PesquisaParcelasGeradas(); };
}

// Puts the search back to what the form shows first: every company, open titles, no text. A filter
// left by the user could otherwise hide the instalments just generated. ComboBox1Change must come
// after the item is set, since it rebuilds the operators for that item.
void TF_Titulo_Pagar::PesquisaParcelasGeradas()
{
    Q_TituloPagar->Close();
    Q_TituloPagar->ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(0);
    Combo_Empresa->SetKeyValue(0);
    CheckBox1->SetChecked(true);
    CheckBox2->SetChecked(false);
    CheckBox3->SetChecked(false);
    ComboBox1->SetItemIndex(0);
    ComboBox1Change();
    ComboBox2->SetItemIndex(0);
    Word_Search->clear();
    B_Pesquisa->Click();
}

void TF_Titulo_Pagar::Q_TituloPagarAfterInsert(TDataSet *ds)
{
    // The context is prepared before any field is set, so it already describes this insert if a
    // change of field makes the editor consult it.
    PreparaEditor();
    // The key is taken when the insert begins, not when it is saved, so that the checks and
    // dependent rows can use it before the title is stored. A cancelled insert leaves a gap in the
    // sequence.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #4043*/ NOVRA_FIN.SQ_TITULO_PAGAR.NEXTVAL SEQUENCIAL FROM DUAL"));
    q->Open();
    campo(ds, "SEQUENCIAL_TITULO_PAGAR")->SetValue(q->Fields(0)->Value());

    const double atual = EmpresaAtual().toDouble();
    const double escolhida = EmpresaEscolhida();
    // The company chosen in the search wins over the current one. With 3 chosen while working in
    // 1, the title is born in company 3; with none chosen, in company 1.
    const double empresa = escolhida != 0 ? escolhida : atual;
    auto razao = [](double codigo) {
        return BuscaValor(QStringLiteral("NOVRA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_EMPRESA"), QString(), codigo);
    };
    campo(ds, "CODIGO_EMPRESA")->SetAsFloat(empresa);
    campo(ds, "RAZAO_SOCIAL_EMPRESA")->SetValue(razao(empresa));
    const QVariant local = BuscaValor(QStringLiteral("NOVRA_FIN.PARAMETROS"), QStringLiteral("CODIGO_EMPRESA_LOCAL_TIT_PAGAR"),
                                      QStringLiteral("CODIGO_EMPRESA"), QString(), atual);
    // The place of payment comes from the parameters of the current company, not of the one chosen
    // in the search. Without a parameter it is the current company itself.
    const double codigoLocal = local.isNull() ? atual : local.toDouble();
    campo(ds, "CODIGO_EMPRESA_LOCAL")->SetAsFloat(codigoLocal);
    campo(ds, "RAZAO_SOCIAL_LOCAL")->SetValue(razao(codigoLocal));

    campo(ds, "CODIGO_USUARIO")->SetAsInteger(CodigoUsuarioBanco());
    campo(ds, "ORIGEM")->SetAsString(QStringLiteral("D"));
    campo(ds, "USUARIO_CRIACAO")->SetAsString(UsuarioBanco());
    campo(ds, "MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("00"));
    for (const char *c : kZeroNovo)
        campo(ds, c)->SetAsFloat(0);
    // The code and its text form a pair and must agree: AjustaTipoDesconto later derives "P" or
    // "V" from the text alone.
    campo(ds, "TIPO_DESCONTO")->SetAsString(QStringLiteral("P"));
    campo(ds, "DESC_TIPO_DESCONTO")->SetAsString(QStringLiteral("%"));

    // "DUP" first, then "TIT", then any other species the user may use.
    auto especie = NovaConsulta(QStringLiteral(
        "SELECT /*PRG #4043*/ ET.SEQUENCIAL_ESPECIE_TITULO, ET.CODIGO_ESPECIE FROM NOVRA_FIN.ESPECIE_TITULO ET\n"
        "  JOIN NOVRA_FIN.ESPECIE_TITULO_USUARIO EU ON EU.ID_ESPECIE_TITULO = ET.SEQUENCIAL_ESPECIE_TITULO\n"
        " WHERE EU.USUARIO = :USUARIO\n"
        " ORDER BY DECODE(ET.CODIGO_ESPECIE, 'DUP', 0, 'TIT', 1, 2), ET.CODIGO_ESPECIE"));
    especie->ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioBanco().trimmed().toUpper());
    especie->Open();
    // A user with no permitted species gets a blank code and key 0, so the insert can still open.
    // The permission is tested again before the post.
    const QString codigoEspecie = especie->IsEmpty() ? QString() : especie->Fields(1)->AsString();
    campo(ds, "SEQUENCIAL_ESPECIE_TITULO")->SetAsFloat(especie->IsEmpty() ? 0 : especie->Fields(0)->AsFloat());
    campo(ds, "CODIGO_ESPECIE")->SetAsString(codigoEspecie);
    auto descricao = NovaConsulta(QStringLiteral("SELECT /*PRG #4043*/ descricao FROM NOVRA_FIN.ESPECIE_TITULO where codigo_especie = :especie"));
    descricao->ParamByName(QStringLiteral("especie"))->SetAsString(codigoEspecie);
    descricao->Open();
    campo(ds, "DESCRICAO_ESPECIE_TITULO")->SetAsString(descricao->IsEmpty() ? QString() : descricao->Fields(0)->AsString());

    const QVariant indice = BuscaValor(QStringLiteral("NOVRA_FIS.EMPRESA"), QStringLiteral("CODIGO_INDICE"), QStringLiteral("CODIGO_EMPRESA"),
                                       QString(), empresa);
    campo(ds, "CODIGO_INDICE")->SetValue(indice);
    campo(ds, "DESCRICAO_INDICE")
        ->SetValue(indice.isNull() ? QVariant()
                                   : BuscaValor(QStringLiteral("NOVRA_FIN.INDICE"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_INDICE"),
                                                QString(), indice));
    // These four fields take the format of VALOR so the editor shows them alike; the value comes
    // from the field itself, which AfterOpen has formatted.
    const QString formato = campo(ds, "VALOR")->DisplayFormat;
    for (const char *c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"})
        campo(ds, c)->DisplayFormat = formato;

    // When an entry note is open, its data replaces the defaults set above, so this block must
    // come after them. Company, number, amount and origin are taken from the note.
    if (F_Nota_Entrada_Detalhe_Novo && F_Nota_Entrada_Detalhe_Novo->MainTable) {
        TDataSet *nota = F_Nota_Entrada_Detalhe_Novo->MainTable;
        auto n = [nota](const char *c) { return nota->FieldByName(QString::fromLatin1(c))->Value(); };
        campo(ds, "SEQUENCIAL_NOTA_ENTRADA")->SetValue(n("SEQUENCIAL_NOTA_ENTRADA"));
        campo(ds, "CODIGO_EMPRESA")->SetValue(n("CODIGO_EMPRESA"));
        campo(ds, "RAZAO_SOCIAL_EMPRESA")->SetValue(razao(n("CODIGO_EMPRESA").toDouble()));
        // The note belongs to a supplier or to a client. The client is copied only when there is
        // no supplier, and then RAZAO_SOCIAL_FORNECEDOR is left null further down.
        if (!n("CODIGO_FORNECEDOR").isNull())
            campo(ds, "CODIGO_FORNECEDOR")->SetValue(n("CODIGO_FORNECEDOR"));
        else
            campo(ds, "CODIGO_CLIENTE")->SetValue(n("CODIGO_CLIENTE"));
        campo(ds, "ORIGEM")->SetAsString(QStringLiteral("M"));
        campo(ds, "VALOR")->SetValue(n("VALOR_TOTAL"));
        const QVariant numeroNota = n("NOTA_ENTRADA");
        campo(ds, "NUMERO_TITULO")->SetAsString(TextoDoValor(numeroNota));
        // Goes through an integer so the bank number carries no decimals or exponent: 12345.0
        // becomes "12345".
        campo(ds, "NUMERO_TITULO_BANCO")->SetAsString(numeroNota.isNull() ? QString() : QString::number(qint64(numeroNota.toDouble())));
        auto especieDe = [](const QVariant &chave) -> std::unique_ptr<TQuery> {
            auto e = NovaConsulta(QStringLiteral(
                "SELECT /*PRG #4043*/ SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO FROM NOVRA_FIN.ESPECIE_TITULO WHERE SEQUENCIAL_ESPECIE_TITULO = :E"));
            e->ParamByName(QStringLiteral("E"))->SetValue(chave);
            e->Open();
            return e;
        };
        // The species is sought in steps: the one of the note's category, then the default in the
        // materials parameters of the note's company. If neither gives a key that exists, the
        // species code written in the note is looked up.
        const QVariant daCategoria = BuscaValor(QStringLiteral("NOVRA_MAT.CATEGORIA_NOTA_ENTRADA"), QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"),
                                                QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), QString(), n("SEQUENCIAL_CATEGORIA_ENTRADA"));
        const QVariant padrao = daCategoria.isNull()
                                    ? BuscaValor(QStringLiteral("NOVRA_MAT.PARAMETRO_MATERIAIS"), QStringLiteral("SEQUENCIAL_ESPECIE_DEFAULT"),
                                                 QStringLiteral("CODIGO_EMPRESA"), QString(), n("CODIGO_EMPRESA"))
                                    : daCategoria;
        auto e = especieDe(padrao);
        if (!padrao.isNull() && !e->IsEmpty()) {
            campo(ds, "SEQUENCIAL_ESPECIE_TITULO")->SetValue(e->Fields(0)->Value());
            campo(ds, "CODIGO_ESPECIE")->SetValue(e->Fields(1)->Value());
            campo(ds, "DESCRICAO_ESPECIE_TITULO")->SetValue(e->Fields(2)->Value());
        } else {
            campo(ds, "SEQUENCIAL_ESPECIE_TITULO")
                ->SetValue(BuscaValor(QStringLiteral("NOVRA_FIN.ESPECIE_TITULO"), QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"),
                                      QStringLiteral("CODIGO_ESPECIE"), QString(), n("ESPECIE")));
        }
        const QVariant fornecedor = campo(ds, "CODIGO_FORNECEDOR")->Value();
        campo(ds, "RAZAO_SOCIAL_FORNECEDOR")
            ->SetValue(fornecedor.isNull() ? QVariant()
                                           : BuscaValor(QStringLiteral("NOVRA_MAT.FORNECEDOR"), QStringLiteral("RAZAO_SOCIAL"),
                                                        QStringLiteral("CODIGO_FORNECEDOR"), QString(), fornecedor));
    }
    campo(ds, "DATA_EMISSAO")->SetAsDateTime(QDateTime(DataEstacao(), QTime(0, 0)));
}

void TF_Titulo_Pagar::AjustaTipoDesconto(TDataSet *ds)
{
    // Anything other than "%" becomes "V", a blank text included. Run before each post, so the
    // stored code follows what the editor shows.
    campo(ds, "TIPO_DESCONTO")->SetAsString(campo(ds, "DESC_TIPO_DESCONTO")->AsString() == QLatin1String("%") ? QStringLiteral("P") : QStringLiteral("V"));
}

void TF_Titulo_Pagar::ValidaDataEmissao(TDataSet *ds)
{
    if (!habilitarDataEmissao(ds))
        return;
    const int dias = DiasEmissaoAvulso();
    const QDate hoje = DataEstacao();
    // The window includes both ends. With 5 days allowed and today the 20th, the 15th through the
    // 20th are accepted; the 14th and the 21st are not.
    const QDate inicio = hoje.addDays(-dias);
    const QDate emissao = diaDe(campo(ds, "DATA_EMISSAO")->Value());
    auto *editor = F_Titulo_Pagar_Detalhe;
    if (emissao.isValid() && emissao >= inicio && emissao <= hoje) {
        if (editor) {
            // Once the date has passed, its control is locked. On a refusal it is left as it is,
            // so the user can correct the date.
            editor->DBDateEdit1->setEnabled(false);
            SetColor(editor->DBDateEdit1, clr::clBtnFace);
        }
        return;
    }
    MessageBox(QStringLiteral("Data de Emissão não permitida!\r Informe uma data entre ") + dataCurta(inicio) + QStringLiteral(" e ") + dataCurta(hoje),
               QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
    Abort();
}

// An academic title's document is an enrolment in a course of the title's company.
void TF_Titulo_Pagar::ValidaMatricula(TDataSet *ds)
{
    const int matricula = campo(ds, "DOCUMENTO")->AsInteger();
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #4043*/ M.ID_PESSOA_MATRICULADA FROM NOVRA_ACAD.MATRICULA M\n"
                                         "  JOIN NOVRA_ACAD.SERIE S ON S.ID_SERIE = M.ID_SERIE\n"
                                         "  JOIN NOVRA_ACAD.CURSO C ON C.ID_CURSO = S.ID_CURSO\n"
                                         " WHERE M.ID_MATRICULA = :MATRICULA AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    q->ParamByName(QStringLiteral("MATRICULA"))->SetAsInteger(matricula);
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(campo(ds, "CODIGO_EMPRESA")->Value());
    q->Open();
    // An enrolment that does not exist, one of another company and one with no person all give the
    // same message.
    if (q->IsEmpty() || q->Fields(0)->IsNull())
        erro(QStringLiteral("A matrícula informada não pertence a mesma empresa do título!"));
}

// The place of payment may limit how far ahead of its emission a distributed title falls due.
void TF_Titulo_Pagar::ValidaVencimentoFuturo(TDataSet *ds)
{
    const QVariant limite = BuscaValor(QStringLiteral("NOVRA_FIN.PARAMETROS"), QStringLiteral("DIAS_VENCIMENTO_FUTURO_PAGAR"),
                                       QStringLiteral("CODIGO_EMPRESA"), QString(), campo(ds, "CODIGO_EMPRESA_LOCAL")->Value());
    const QDate emissao = diaDe(campo(ds, "DATA_EMISSAO")->Value());
    const QDate vencimento = diaDe(campo(ds, "DATA_VENCIMENTO")->Value());
    const int dias = limite.isNull() ? 0 : limite.toInt();
    // A null or zero parameter means no limit, and a missing date skips the check. With a limit of
    // 30, a title due 30 days after its emission passes and one due after 31 is stopped.
    if (dias > 0 && emissao.isValid() && vencimento.isValid() && emissao.daysTo(vencimento) > dias)
        informacao(QStringLiteral("Data vencimento maior que ") + QString::number(dias) + QStringLiteral(" dias!"));
}

// Completes derived fields and validates in one pass. A failed check leaves through Abort and the
// post does not happen, but fields already set keep their new values, so each step must be able to
// run again on the next attempt.
void TF_Titulo_Pagar::Q_TituloPagarBeforePost(TDataSet *ds)
{
    auto *editor = F_Titulo_Pagar_Detalhe;
    if (campo(ds, "MODALIDADE_PAGAMENTO")->AsString().isEmpty())
        campo(ds, "MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("00"));
    if (campo(ds, "RAZAO_SOCIAL_FORNECEDOR")->AsString().isEmpty())
        erro(QStringLiteral("Fornecedor inexistente ou inativo!"));
    // The code is what counts and the key is read again from it, so the two cannot disagree. An
    // unknown code makes numeroDe throw. The test of the user's permission for the species,
    // further down, uses this key and must stay after it.
    campo(ds, "SEQUENCIAL_ESPECIE_TITULO")
        ->SetAsFloat(numeroDe(BuscaValor(QStringLiteral("NOVRA_FIN.ESPECIE_TITULO"), QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"),
                                         QStringLiteral("CODIGO_ESPECIE"), QString(), campo(ds, "CODIGO_ESPECIE")->AsString())));
    {
        // The database function receives the key alone, so its text does not reflect values still
        // unsaved in the editor.
        auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #4043*/ SUBSTR(NOVRA_FIN.DESCRICAO_TITULO(:SEQUENCIAL_TITULO_PAGAR),0,40) favorecido FROM DUAL"));
        q->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetValue(campo(ds, "SEQUENCIAL_TITULO_PAGAR")->Value());
        q->Open();
        campo(ds, "FAVORECIDO")->SetValue(q->Fields(0)->Value());
    }
    if (campo(ds, "ORIGEM")->AsString() == QLatin1String("C"))
        ValidaMatricula(ds);
    // The limit concerns titles distributed into cost lines, so it is tested only when the editor
    // has those lines open and there is at least one.
    if (editor && editor->Q_Custo_Titulo_Pagar && editor->Q_Custo_Titulo_Pagar->Active() && !editor->Q_Custo_Titulo_Pagar->IsEmpty())
        ValidaVencimentoFuturo(ds);
    const QVariant fornecedor = campo(ds, "CODIGO_FORNECEDOR")->Value();
    if (!fornecedor.isNull()) {
        auto q = NovaConsulta(QStringLiteral("select /*PRG #4043*/ situacao, id_entidade from novra_mat.fornecedor where codigo_fornecedor = :codigo_fornecedor"));
        q->ParamByName(QStringLiteral("codigo_fornecedor"))->SetValue(fornecedor);
        q->Open();
        if (!q->IsEmpty()) {
            if (q->Fields(0)->AsString() == QLatin1String("I"))
                erro(QStringLiteral("ATENÇÃO: Este fornecedor está inativo !"));
            // Two separate registers can inactivate a supplier: its own row and the entity behind
            // it. Without a linked entity the first is enough.
            if (!q->Fields(1)->IsNull() && EntidadeAtiva(q->Fields(1)->AsFloat()) == 0)
                erro(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
        }
    }
    if (campo(ds, "ORIGEM")->AsString() == QLatin1String("T") && campo(ds, "CONTRATO_CAMBIO")->AsInteger() == 0) {
        const QVariant contrato = campo(ds, "ID_CONTRATO")->Value();
        if (contrato.isNull() || contrato.toDouble() == 0)
            aviso(QStringLiteral("É necessário informar o contrato !"));
        auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #4043*/ C.CODIGO_FORNECEDOR FROM NOVRA_FIN.CONTRATO C\n"
                                             "  JOIN NOVRA_FIN.TIPO_CONTRATO T ON T.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO\n"
                                             " WHERE C.ID_CONTRATO = :ID_CONTRATO AND T.TIPO IN ('FO', 'DP', 'CG')"));
        q->ParamByName(QStringLiteral("ID_CONTRATO"))->SetValue(contrato);
        q->Open();
        // A contract with no supplier of its own is accepted for anyone. Otherwise the suppliers
        // must match, and a title without one counts as 0 in the comparison.
        if (q->IsEmpty() || (!q->Fields(0)->IsNull() && q->Fields(0)->AsFloat() != fornecedor.toDouble()))
            aviso(QStringLiteral("Este contrato não pertence a este fornecedor !"));
    }
    Q_Ocorrencias->Close();
    Q_Ocorrencias->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetValue(campo(ds, "SEQUENCIAL_TITULO_PAGAR")->Value());
    Q_Ocorrencias->Open();
    const double abatimento = Q_Ocorrencias->IsEmpty() ? 0 : Q_Ocorrencias->Fields(0)->AsFloat();
    // The rebate comes from the recorded occurrences, whatever was typed. It is written only when
    // it differs, so an untouched title is not marked as changed. Null is tested apart because it
    // reads as 0 and would look equal to a rebate of 0.
    if (campo(ds, "ABATIMENTO")->AsFloat() != abatimento || campo(ds, "ABATIMENTO")->IsNull())
        campo(ds, "ABATIMENTO")->SetAsFloat(abatimento);
    // Uses one query for both companies, closing it each time, since a new parameter value takes
    // effect only when it is opened again.
    auto permitida = [this](const QVariant &empresa) {
        Q_ValidaEmpresa->Close();
        Q_ValidaEmpresa->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(empresa);
        Q_ValidaEmpresa->Open();
        return !Q_ValidaEmpresa->IsEmpty();
    };
    if (!permitida(campo(ds, "CODIGO_EMPRESA")->Value()))
        erro(QStringLiteral("Empresa não permitida para este usuário! "));
    if (!permitida(campo(ds, "CODIGO_EMPRESA_LOCAL")->Value()))
        erro(QStringLiteral("Local de Cobrança não permitido para este usuário! "));
    if (campo(ds, "DESCONTO")->AsFloat() != 0 && campo(ds, "DATA_DESCONTO")->IsNull()) {
        // Does not use erro, because the focus has to move after the message and before Abort,
        // which does not return.
        MessageBox(QStringLiteral("Foi informado Desconto para este Título mas não foi informado a Data Limite do Desconto. Por favor, verifique!"),
                   QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        if (editor)
            focaSePuder(editor->DBDateEdit4);
        Abort();
    }
    {
        auto q = NovaConsulta(QStringList{QStringLiteral("SELECT 1 FROM NOVRA_FIN.ESPECIE_TITULO_USUARIO EU WHERE EU.ID_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO"),
                                          QStringLiteral("AND EU.USUARIO = :USUARIO")});
        q->ParamByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"))->SetValue(campo(ds, "SEQUENCIAL_ESPECIE_TITULO")->Value());
        q->ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioBanco().trimmed().toUpper());
        q->Open();
        if (q->IsEmpty()) {
            MessageBox(QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
            if (editor)
                focaSePuder(editor->DBEdit15);
            Abort();
        }
    }
    AjustaTipoDesconto(ds);
    ValidaDataEmissao(ds);

    const QVariant favorecido = campo(ds, "CODIGO_FAVORECIDO")->Value();
    // Without a beneficiary no account may stay linked, so one left from an earlier choice is
    // cleared.
    if (favorecido.isNull() || favorecido.toDouble() <= 0) {
        campo(ds, "ID_CONTA_CORRENTE_ENTIDADE")->Clear();
    } else {
        // MIN settles on one account when the pair has several, the one with the lowest id. An
        // aggregate without grouping returns exactly one row, so the field can be read without
        // testing for empty; with no account it is null and the link becomes null too.
        auto q = NovaConsulta(QStringLiteral(
            "SELECT /*PRG #4043*/ MIN(CCE.ID_CONTA_CORRENTE_ENTIDADE) FROM NOVRA_FIN.CONTA_CORRENTE_ENTIDADE CCE\n"
            " WHERE CCE.ID_ENTIDADE = (SELECT F.ID_ENTIDADE FROM NOVRA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR)\n"
            "   AND CCE.ID_ENTIDADE_FAVORECIDO = (SELECT F.ID_ENTIDADE FROM NOVRA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = :FAVORECIDO)"));
        q->ParamByName(QStringLiteral("FORNECEDOR"))->SetValue(fornecedor);
        q->ParamByName(QStringLiteral("FAVORECIDO"))->SetValue(favorecido);
        q->Open();
        campo(ds, "ID_CONTA_CORRENTE_ENTIDADE")->SetValue(q->Fields(0)->Value());
        TField *f = campo(ds, "CODIGO_FAVORECIDO");
        // Applies to a changed beneficiary on an existing title. Comparing as text treats equal
        // values of different numeric types as the same. The approval is read from the database,
        // since it may have been given after the list was opened.
        if (ds->State() == TDataSetState::dsEdit && TextoDoValor(f->Value()) != TextoDoValor(f->OldValue())) {
            const QVariant situacao = BuscaValor(QStringLiteral("NOVRA_FIN.TITULO_PAGAR"), QStringLiteral("SITUACAO_APROVACAO"),
                                                 QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), QString(), campo(ds, "SEQUENCIAL_TITULO_PAGAR")->Value());
            if (situacao.toString() == QLatin1String("A"))
                erro(QStringLiteral("Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso necessário desfaça o processo de aprovação!"));
        }
    }
}

void TF_Titulo_Pagar::OrigensEditor(TDataSet *ds)
{
    auto *editor = F_Titulo_Pagar_Detalhe;
    if (!editor)
        return;
    // A title already of origin "O" must keep it, so the whole group is locked; for others that
    // choice is disabled instead. "L" and "A" are disabled in both cases, so they cannot be picked
    // by hand.
    if (campo(ds, "ORIGEM")->AsString() == QLatin1String("O"))
        editor->RG_Origem->setEnabled(false);
    else
        editor->HabilitaItemOrigem(QStringLiteral("O"), false);
    editor->HabilitaItemOrigem(QStringLiteral("L"), false);
    editor->HabilitaItemOrigem(QStringLiteral("A"), false);
}

void TF_Titulo_Pagar::Q_TituloPagarAfterPost(TDataSet *ds)
{
    auto *editor = F_Titulo_Pagar_Detalhe;
    // The lines are made from the stored title: one not stored yet gets them once it is.
    if (editor && !BuscaValor(QStringLiteral("NOVRA_FIN.TITULO_PAGAR"), QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), QStringLiteral("SEQUENCIAL_TITULO_PAGAR"),
                              QString(), campo(ds, "SEQUENCIAL_TITULO_PAGAR")->Value())
                       .isNull())
        editor->GeraCustoTituloPagar();
    // With data replication on, the company of a posted title is fixed: the field and its search
    // button are locked together, as either one could change it.
    if (editor && ValorConfiguracao(QStringLiteral("utiliza_replicacao_dados")).toDouble() == 1 && !campo(ds, "CODIGO_EMPRESA")->IsNull()) {
        editor->DBEdit20->setReadOnly(true);
        SetColor(editor->DBEdit20, clr::clBtnFace);
        editor->b_Empresa->setEnabled(false);
    }
    OrigensEditor(ds);
}

// The row in the list may be old by the time it is edited, so the approval and the due date are
// read again from the stored title. An unsaved title returns no row and keeps what it has.
void TF_Titulo_Pagar::Q_TituloPagarAfterEdit(TDataSet *ds)
{
    PreparaEditor();
    campo(ds, "VALOR_LIQUIDO")->DisplayFormat = QStringLiteral("##,###,##0.00");
    OrigensEditor(ds);
    auto q = NovaConsulta(QStringList{
        QStringLiteral("SELECT /*PRG #4043*/ situacao_aprovacao,  DECODE(SITUACAO_APROVACAO,'N', 'Pendente',"),
        QStringLiteral("'V', 'Vistado', "), QStringLiteral("'A', 'Aprovado',"), QStringLiteral("'R', 'Não Aprovado') SITUACAO, DATA_VENCIMENTO "),
        QStringLiteral("  FROM novra_fin.titulo_pagar"), QStringLiteral(" WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR")});
    q->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetValue(campo(ds, "SEQUENCIAL_TITULO_PAGAR")->Value());
    q->Open();
    if (q->IsEmpty())
        return;
    campo(ds, "SITUACAO_APROVACAO")->SetValue(q->Fields(0)->Value());
    campo(ds, "SITUACAO")->SetValue(q->Fields(1)->Value());
    const QDate guardado = diaDe(q->Fields(2)->Value());
    // Compares days only and writes only on a difference, so opening the editor does not by itself
    // change the field. A due date removed in the database is cleared here too.
    if (guardado != diaDe(campo(ds, "DATA_VENCIMENTO")->Value()))
        campo(ds, "DATA_VENCIMENTO")->SetValue(guardado.isValid() ? QVariant(QDateTime(guardado, QTime(0, 0))) : QVariant());
}

void TF_Titulo_Pagar::Q_TituloPagarBeforeDelete(TDataSet *ds)
{
    const QString origem = campo(ds, "ORIGEM")->AsString();
    if (v_origem != QLatin1String("O") && QStringList{QStringLiteral("M"), QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("O")}.contains(origem))
        informacao(QStringLiteral("Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, Adiantamentos e Conversão por suas respectivas Telas!"));
    if (ValorConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toDouble() != 1)
        return;
    // DECODE gives null for the other types and COUNT skips nulls, so one row always comes back
    // with three counts, zeros included. The positions 0, 1 and 2 read below follow this column
    // order.
    auto q = NovaConsulta(QStringList{QStringLiteral("Select /*PRG #4043*/ count(decode(tipo,'A',1)) aprovado,"),
                                      QStringLiteral("count(decode(tipo,'V',1)) vistado,"), QStringLiteral("count(decode(tipo,'R',1)) reprovado"),
                                      QStringLiteral("from novra_fin.titulo_pagar_aprovacao"), QStringLiteral("where sequencial_titulo_pagar = :sequencial")});
    q->ParamByName(QStringLiteral("sequencial"))->SetValue(campo(ds, "SEQUENCIAL_TITULO_PAGAR")->Value());
    q->Open();
    if (q->Fields(0)->AsInteger() > 0)
        informacao(QStringLiteral("Atenção! Não é permitido excluir um título já aprovado!"));
    if (q->Fields(1)->AsInteger() > 0)
        informacao(QStringLiteral("Atenção! Não é permitido excluir um título já vistado!"));
    if (q->Fields(2)->AsInteger() > 0)
        informacao(QStringLiteral("Atenção! Não é permitido excluir um título reprovado!"));
}

void TF_Titulo_Pagar::Registra_Log_Novra(QString &log, const QString &action, const QString &form)
{
    const QVariant ativa = ValorConfiguracao(QStringLiteral("ativa_log_auditoria"));
    if (ativa.isNull() || ativa.toDouble() != 0)
        return;
    // Written in the caller's transaction (or at once outside one): the audit row never commits
    // work that the caller may still roll back. A failing insert is ignored.
    InsereLogNovra(form, action, log);
    // The log is received by reference, so this empties the form's own text. The next commit then
    // finds nothing to register until a button prepares new text, and the same entry is not
    // written twice.
    log.clear();
}

void TF_Titulo_Pagar::B_NovoClick(QObject *sender)
{
    TF_EntryGrid2::B_NovoClick(sender);
    F_Titulo_Pagar_Detalhe->AtivaOuDesativa = true;
    // Instalments can be generated only for a new title; the change button turns this control off
    // again.
    F_Titulo_Pagar_Detalhe->b_parcela->setEnabled(true);
    F_Titulo_Pagar_Detalhe->NovoRegistro(Q_TituloPagar);
}

void TF_Titulo_Pagar::B_AlteraClick(QObject *sender)
{
    TF_EntryGrid2::B_AlteraClick(sender);
    if (!Q_TituloPagar->Active() || Q_TituloPagar->IsEmpty())
        return;
    auto *editor = F_Titulo_Pagar_Detalhe;
    TDataSet *ds = Q_TituloPagar;
    // Either a full approval or a first visa counts. Such a title opens for viewing unless the
    // query below, run for the title's own company, returns a value other than 0; no row means
    // viewing only.
    const bool aprovado = campo(ds, "EXISTE_APROVACAO")->AsInteger() != 0 || campo(ds, "EXISTE_VISTO")->AsInteger() != 0;
    bool permiteAlterar = !aprovado;
    if (aprovado) {
        Q_BloqueiaAlteracaoTitulo->Close();
        Q_BloqueiaAlteracaoTitulo->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(campo(ds, "CODIGO_EMPRESA")->Value());
        Q_BloqueiaAlteracaoTitulo->Open();
        permiteAlterar = !Q_BloqueiaAlteracaoTitulo->IsEmpty() && Q_BloqueiaAlteracaoTitulo->Fields(0)->AsInteger() != 0;
    }
    auto montante = [ds](const char *c) { return FormatFloat(QStringLiteral("###,###,##0.00"), campo(ds, c)->AsFloat()); };
    if (permiteAlterar) {
        editor->AtivaOuDesativa = true;
        // Built before the editor opens, so the entry records the values as they were before the
        // change. It is written only if the editor commits.
        Log_Novra = QStringLiteral("Chave: ") + campo(ds, "SEQUENCIAL_TITULO_PAGAR")->AsString() + QStringLiteral("; Emissao: ") +
                    campo(ds, "DATA_EMISSAO")->DisplayText() + QStringLiteral("; Vencimento: ") + campo(ds, "DATA_VENCIMENTO")->DisplayText() +
                    QStringLiteral("; Valor: ") + montante("VALOR") + QStringLiteral("; Baixa: ") + campo(ds, "DATA_BAIXA")->DisplayText() +
                    QStringLiteral("; Valor Pago: ") + montante("VALOR_PAGO") + QStringLiteral("; Local de cobrança: ") +
                    campo(ds, "CODIGO_EMPRESA_LOCAL")->AsString();
        editor->b_parcela->setEnabled(false);
        editor->AlteraRegistro(Q_TituloPagar);
    } else {
        editor->AtivaOuDesativa = false;
        // No edit is started on this path, so the after-edit handler does not run and the context
        // has to be prepared by hand before showing the editor.
        PreparaEditor();
        editor->ShowModal();
    }
    // Either way the editor's advance balance is read again for the title the list stands on.
    if (Q_TituloPagar->Active() && !Q_TituloPagar->IsEmpty() && editor->MainTable == Q_TituloPagar)
        editor->AbreSaldoAdiantamento();
}

void TF_Titulo_Pagar::B_ExcluiClick(QObject *sender)
{
    TF_EntryGrid2::B_ExcluiClick(sender);
    if (!Q_TituloPagar->Active() || Q_TituloPagar->IsEmpty())
        return;
    TDataSet *ds = Q_TituloPagar;
    auto montante = [ds](const char *c) { return FormatFloat(QStringLiteral("###,###,##0.00"), campo(ds, c)->AsFloat()); };
    F_Titulo_Pagar_Detalhe->AtivaOuDesativa = true;
    // The text must be taken now, while the row still exists; when the commit callback writes it,
    // the title is already gone from the dataset.
    Log_Novra = QStringLiteral("Número: ") + campo(ds, "NUMERO_TITULO")->AsString() + QStringLiteral("; Emissao: ") +
                campo(ds, "DATA_EMISSAO")->DisplayText() + QStringLiteral("; Vencimento: ") + campo(ds, "DATA_VENCIMENTO")->DisplayText() +
                QStringLiteral("; Valor: ") + montante("VALOR") + QStringLiteral("; Baixa: ") + campo(ds, "DATA_BAIXA")->DisplayText() +
                QStringLiteral("; Valor Pago: ") + montante("VALOR_PAGO");
    F_Titulo_Pagar_Detalhe->ExcluiRegistro(Q_TituloPagar);
}

void TF_Titulo_Pagar::B_PrintClick(QObject *sender)
{
    // Reacts to the print button itself and ignores a call made on behalf of another control.
    if (sender != B_Print)
        return;
    // The marks and the company are copied just before the preview, so they show the controls as
    // they stand now. If the user changed them without searching again, they can differ from the
    // rows listed.
    m_listagem->MarcaEstados({CheckBox1, CheckBox2, CheckBox3, CheckBox4});
    lbEmpresa->Caption = Combo_Empresa->Text();
    m_listagem->Visualiza(this);
}
