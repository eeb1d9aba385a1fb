/*
 * Searches, lists, prints and exports receivable titles, and hands the current row to the detail
 * editor for inserting, changing or deleting. Openings of Q_Titulo_Receber pass through its
 * BeforeOpen handler, which switches blocks of the SQL on and off according to the parameters and
 * the search controls. A normal search first restores the text kept in sql_anterior, so FormCreate
 * must have run before it. A non-zero CHAVE takes a shorter path that ignores the ticks and the
 * typed search. The grid, the report and the export share this one dataset, and the editor is
 * reached through a global pointer.
 */
#include "finance/receivables/U_Titulo_Receber_Novo.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Field.h"
#include "U_AprovacaoTituloPagar.h"
#include "finance/ListagemTitulos.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/U_Titulo_Receber_Novo_SQL.h"
#include "framework/U_Preview.h"
#include "module/U_NOVRA_Controles.h"
#include "module/U_NOVRA.h"
#include "sys/FormatSettings.h"
#include "vcl/Dialogs.h"

#include <QFile>
#include <QMap>
#include <QScopeGuard>
#include <QGridLayout>

#include <algorithm>
#include <cerrno>
#include <iconv.h>

// Other forms reach the open list through this pointer, the instalment generator among them, so it
// has to name the list whose editor is in use.
TF_Titulo_Receber_Novo *F_Titulo_Receber_Novo = nullptr;
TF_AprovacaoTituloPagar *F_AprovacaoTituloPagar = nullptr;

namespace {

// Date columns read through the derived selection stay dates.
const char *const kCamposData[] = {
    "DATA_EMISSAO",     "DATA_VENCIMENTO_ORIGINAL", "DATA_VENCIMENTO", "DATA_DESCONTO",   "DATA_BAIXA",       "DATA_COMISSAO",
    "DATA_REABERTURA",  "DATA_LUCRO_PERDA",         "DATA_FECHAMENTO_CAMBIO", "DATA_INTEGRACAO", "DATA_APROVACAO", "DATA_CRIACAO",
    "DATA_BAIXA_PERDA", "DATA_CANCELAMENTO",        "DATA_APROVA",     "P_HOJE",          "P_DATA_EMISSAO",   "P_DATA_VENCIMENTO",
    "P_DATA_VENCIMENTO_ORIGINAL", "P_DATA_BAIXA",
};

// Amounts the outer selection works out, numbers also when no title of an opening has one (read as
// text, a value the editor refreshes there would show without its format).
const char *const kCamposValorDerivado[] = {
    "VALOR_ATUALIZADO", "VALOR_ABERTO", "VALOR_ATUALIZADO_DOLAR", "VALOR_ABERTO_DOLAR", "VALOR_CONVERTIDO", "VALOR_TOTAL_CONVERTIDO",
};

const char *const kFormatoValor[] = {
    "VALOR",         "VALOR_CONVERTIDO", "VALOR_CANCELADO", "VALOR_RECEBIDO",      "VALOR_LUCRO_PERDA",      "ABATIMENTO",
    "DESCONTO",      "MULTA",            "VALOR_ATUALIZADO", "VALOR_ABERTO",       "VALOR_RECEBIDO_GRID",    "VALOR_TOTAL_CONVERTIDO",
    "VALOR_ATUALIZADO_DOLAR", "VALOR_ABERTO_DOLAR",
};

// The order is relied on: the first three operators suit text only and are cut off with mid(3)
// where a field is compared as a number or a date, which leaves "=" first.
const QStringList &operadoresTexto()
{
    static const QStringList o{QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("="),
                               QStringLiteral("<"),        QStringLiteral("<="),       QStringLiteral(">"),          QStringLiteral(">="),
                               QStringLiteral("<>")};
    return o;
}

// Search fields compared as numbers or dates take the six comparisons only.
bool campoComparado(int campo) { return campo == 1 || campo == 6 || (campo >= 7 && campo <= 11) || campo == 14 || campo == 17; }

// Reduces a column's value to its day, whether it arrives as a date, a date with time or a count
// of days. A null gives an invalid date, which callers must test before comparing.
QDate diaDe(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return QDate();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return sys::daysToDateTime(v.toDouble()).date();
}

// The ASCII letters only change case, as the search asks.
QString caixaAscii(const QString &texto, bool maiuscula)
{
    QString r = texto;
    for (QChar &c : r) {
        // In ASCII the two cases lie 32 apart. Accented letters pass unchanged: "ação" in capitals
        // becomes "AçãO".
        const ushort u = c.unicode();
        if (maiuscula && u >= 'a' && u <= 'z')
            c = QChar(u - 32);
        else if (!maiuscula && u >= 'A' && u <= 'Z')
            c = QChar(u + 32);
    }
    return r;
}

// Gives a field as export text: empty for a null, the short date format without the time for a
// date, and the field's own text otherwise. The field's type is tested besides the value's, since
// a date column may hold its value as a number of days.
QString textoCampo(TDataSet *ds, const char *nome)
{
    TField *f = ds->FieldByName(QString::fromLatin1(nome));
    if (f->IsNull())
        return QString();
    const QVariant v = f->Value();
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime || f->DataType() == TFieldType::DateTime)
        return sys::formatDateTime(sys::formatSettings().ShortDateFormat, QDateTime(diaDe(v), QTime(0, 0)));
    return f->AsString();
}

// A value with a comma, a double quote or a line break would shift the columns: it is quoted.
QString celula(const QString &v)
{
    if (!v.contains(QLatin1Char(',')) && !v.contains(QLatin1Char('"')) && !v.contains(QLatin1Char('\n')) && !v.contains(QLatin1Char('\r')))
        return v;
    QString q = v;
    // Quotes inside the value are doubled before the outer pair is added: A "B", C becomes "A
    // ""B"", C".
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString valorPonto(TDataSet *ds, const char *nome)
{
    // The format has no thousands separator, so a comma can only be the decimal one; turned into a
    // point, it no longer splits the column: 1234,50 is written 1234.50.
    return FormatFloat(QStringLiteral("0.00"), ds->FieldByName(QString::fromLatin1(nome))->AsFloat()).replace(QLatin1Char(','), QLatin1Char('.'));
}

// The text in the ANSI code page of the Windows workstations (Windows-1252); a character it
// lacks becomes "?".
QByteArray emAnsi(const QString &texto)
{
    const QByteArray utf8 = texto.toUtf8();
    iconv_t cd = iconv_open("WINDOWS-1252", "UTF-8");
    if (cd == iconv_t(-1))
        throw Exception(QStringLiteral("Conversão para Windows-1252 indisponível."));
    QByteArray out;
    out.reserve(utf8.size());
    // iconv takes a non-const input pointer, hence the cast; it moves the pointer along without
    // changing the text.
    char *entrada = const_cast<char *>(utf8.constData());
    size_t resta = size_t(utf8.size());
    char buffer[4096];
    // A pass converts as much as fits in the buffer. When the buffer fills up (E2BIG) the loop
    // simply goes round again with the input left over.
    while (resta > 0) {
        char *saida = buffer;
        size_t livre = sizeof buffer;
        const size_t r = iconv(cd, &entrada, &resta, &saida, &livre);
        out.append(buffer, int(sizeof buffer - livre));
        // On EILSEQ iconv leaves the input pointer on the character it could not convert. The
        // first byte tells the length of its sequence, so an arrow stored as E2 86 92 is skipped
        // as three bytes and gives one "?".
        if (r == size_t(-1) && errno == EILSEQ) {
            // Skip the whole UTF-8 sequence of the character the code page lacks.
            int n = 1;
            const uchar c = uchar(*entrada);
            if (c >= 0xF0)
                n = 4;
            else if (c >= 0xE0)
                n = 3;
            else if (c >= 0xC0)
                n = 2;
            // Keeps the skip within the input: without the limit, resta, which is unsigned, could
            // wrap round.
            n = int(std::min(size_t(n), resta));
            entrada += n;
            resta -= size_t(n);
            out.append('?');
        } else if (r == size_t(-1) && errno != E2BIG) {
            // Any other error makes no progress, so going on would loop for ever; what was
            // converted so far is returned.
            break;
        }
    }
    iconv_close(cd);
    return out;
}

}  // namespace

// Walks the whole dataset from the first row and returns the list as comma-separated text, one
// line per title under a heading. The dataset must be open. It moves the cursor, so the current
// row is marked beforehand and gone back to afterwards, with the bound controls kept still
// meanwhile.
QString TextoExportacaoTitulos(TDataSet *ds)
{
    const QString fim = QStringLiteral("\r\n");
    // The headings must stay in step with the cells written below: ten columns come from
    // antesDoValor, followed by value, settlement date, amount received, settlement type and
    // collection species.
    QString texto = QStringLiteral("Empresa ,Chave ,Espécie ,Titulo ,Descrição ,Cliente ,Empenho ,Emissão ,Vencimento ,Vencimento Original ,"
                                   "Valor ,Data Baixa ,Valor Baixa ,Tipo Baixa, Espécie Cobrança ") +
                    fim;
    static const char *const antesDoValor[] = {"CODIGO_EMPRESA", "CHAVE",         "CODIGO_ESPECIE", "NUMERO_TITULO",   "DESCRICAO_TITULO",
                                               "CODIGO_CLIENTE", "CODIGO_EMPENHO", "DATA_EMISSAO",   "DATA_VENCIMENTO", "DATA_VENCIMENTO_ORIGINAL"};
    const TBookmark marca = ds->GetBookmark();
    ds->DisableControls();
    ds->First();
    while (!ds->Eof()) {
        QString linha;
        for (const char *c : antesDoValor)
            linha += celula(textoCampo(ds, c)) + QLatin1Char(',');
        linha += valorPonto(ds, "VALOR") + QLatin1Char(',');
        linha += celula(textoCampo(ds, "DATA_BAIXA")) + QLatin1Char(',');
        linha += valorPonto(ds, "VALOR_RECEBIDO") + QLatin1Char(',');
        linha += celula(textoCampo(ds, "CODIGO_TIPO_BAIXA")) + QStringLiteral(", ");
        linha += celula(textoCampo(ds, "DESCRICAO_ESPECIE_COBRANCA"));
        texto += linha + fim;
        ds->Next();
    }
    // The mark is followed only if it still names a row, as jumping to one that does not would
    // fail.
    if (ds->BookmarkValid(marca))
        ds->GotoBookmark(marca);
    ds->FreeBookmark(marca);
    ds->EnableControls();
    return texto;
}

// Builds the datasets, the search controls, the grid, the extra buttons and the reports in code.
// Nothing is opened here: FormCreate opens the companies and FormShow runs the first search.
TF_Titulo_Receber_Novo::TF_Titulo_Receber_Novo(QWidget *owner) : TF_EntryGrid2(owner)
{
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo"));
    SetCaption(QStringLiteral("Títulos a Receber"));

    Q_Titulo_Receber = NovaQuery(this, QStringLiteral("Q_Titulo_Receber"), titulo_receber_sql::principal());
    for (const char *c : kCamposData)
        Q_Titulo_Receber->AddField(QString::fromLatin1(c), TFieldType::DateTime);
    for (const char *c : kCamposValorDerivado)
        Q_Titulo_Receber->AddField(QString::fromLatin1(c), TFieldType::Float);
    Upd_Titulo_Receber = new TUpdateSQL(this);
    Upd_Titulo_Receber->InsertSQL.SetText(titulo_receber_sql::insercao());
    Upd_Titulo_Receber->ModifySQL.SetText(titulo_receber_sql::alteracao());
    Upd_Titulo_Receber->DeleteSQL.SetText(titulo_receber_sql::exclusao());
    // With cached updates a posted row stays in the dataset until the updates are applied; the
    // three statements of Upd_Titulo_Receber are then what writes it.
    Q_Titulo_Receber->SetCachedUpdates(true);
    Q_Titulo_Receber->SetUpdateObject(Upd_Titulo_Receber);
    Q_Titulo_Receber->BeforeOpen = [this](TDataSet *ds) { Q_Titulo_ReceberBeforeOpen(ds); };
    Q_Titulo_Receber->AfterOpen = [this](TDataSet *ds) { Q_Titulo_ReceberAfterOpen(ds); };
    Q_Titulo_Receber->AfterInsert = [this](TDataSet *ds) { Q_Titulo_ReceberAfterInsert(ds); };
    Q_Titulo_Receber->AfterEdit = [this](TDataSet *ds) { Q_Titulo_ReceberAfterEdit(ds); };
    Q_Titulo_Receber->BeforePost = [this](TDataSet *ds) { Q_Titulo_ReceberBeforePost(ds); };
    Q_Titulo_Receber->AfterPost = [this](TDataSet *ds) { Q_Titulo_ReceberAfterPost(ds); };
    DS_Titulo_Receber = new TDataSource(this);
    DS_Titulo_Receber->SetDataSet(Q_Titulo_Receber);
    Q_Empresa = NovaQuery(this, QStringLiteral("Q_Empresa"), titulo_receber_sql::empresas());
    DS_Empresa = new TDataSource(this);
    DS_Empresa->SetDataSet(Q_Empresa);

    auto *grade = new QGridLayout(Panel_Client);
    DBLookupComboBox1 = new TDBLookupComboBox(Panel_Client);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->ListSource = DS_Empresa;
    DBLookupComboBox1->KeyField = QStringLiteral("CODIGO_EMPRESA");
    DBLookupComboBox1->ListField = QStringLiteral("RAZAO_SOCIAL");
    DBLookupComboBox1->OnCloseUp = [this](QObject *, int) { DBLookupComboBox1Click(); };
    auto *rotuloEmpresa = new TLabel(Panel_Client, QStringLiteral("Em&presa"));
    rotuloEmpresa->setBuddy(DBLookupComboBox1);
    grade->addWidget(rotuloEmpresa, 0, 0);
    grade->addWidget(DBLookupComboBox1, 0, 1, 1, 3);
    ComboBox1 = new TComboBox(Panel_Client);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The position of an item is its meaning: it numbers the SQL block (item 7 turns on
    // CRITERIO-07), picks the parameter in Q_Titulo_ReceberBeforeOpen and decides the operators in
    // campoComparado. Inserting or moving an item means changing all of these together.
    ComboBox1->SetItems({QStringLiteral("Numero Titulo"), QStringLiteral("Chave"), QStringLiteral("Codigo Especie"), QStringLiteral("Numero Titulo Banco"),
                         QStringLiteral("Favorecido"), QStringLiteral("Nome Fantasia Cliente"), QStringLiteral("Nota Saida"), QStringLiteral("Data Emissao"),
                         QStringLiteral("Data Vencimento"), QStringLiteral("Vencimento Original"), QStringLiteral("Data Baixa"), QStringLiteral("Valor"),
                         QStringLiteral("Agente"), QStringLiteral("Conta Contabil - Empenho"), QStringLiteral("Borderô"), QStringLiteral("Código Cliente"),
                         QStringLiteral("Invoice"), QStringLiteral("Ordem Venda")});
    ComboBox1->OnChange = [this](QObject *) { ComboBox1Change(); };
    ComboBox2 = new TComboBox(Panel_Client);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    Word_Search = new TEdit(Panel_Client);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    auto rotulo = [&](const QString &texto, QWidget *alvo, int linha, int coluna) {
        auto *l = new TLabel(Panel_Client, texto);
        l->setBuddy(alvo);
        grade->addWidget(l, linha, coluna);
    };
    rotulo(QStringLiteral("&Campo"), ComboBox1, 1, 0);
    grade->addWidget(ComboBox1, 1, 1);
    rotulo(QStringLiteral("&Operador"), ComboBox2, 1, 2);
    grade->addWidget(ComboBox2, 1, 3);
    rotulo(QStringLiteral("Con&teúdo"), Word_Search, 2, 0);
    grade->addWidget(Word_Search, 2, 1, 1, 3);
    RadioMaiuscula = new TRadioButton(Panel_Client, QStringLiteral("&Maiúsculas"));
    RadioMinuscula = new TRadioButton(Panel_Client, QStringLiteral("Minúsc&ulas"));
    RadioIdentico = new TRadioButton(Panel_Client, QStringLiteral("I&dêntico"));
    RadioMaiuscula->SetChecked(true);
    grade->addWidget(RadioMaiuscula, 3, 0);
    grade->addWidget(RadioMinuscula, 3, 1);
    grade->addWidget(RadioIdentico, 3, 2);
    CheckBox1 = new TCheckBox(Panel_Client, QStringLiteral("Abertos"));
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->SetChecked(true);
    CheckBox2 = new TCheckBox(Panel_Client, QStringLiteral("Liquidados"));
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox3 = new TCheckBox(Panel_Client, QStringLiteral("Vencidos"));
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    // The three boxes share one handler, which uses the sender to decide which other box to tick
    // when the last one is cleared.
    for (TCheckBox *c : {CheckBox1, CheckBox2, CheckBox3})
        c->OnClick = [this](QObject *s) { CliqueCheck(s); };
    grade->addWidget(CheckBox1, 4, 0);
    grade->addWidget(CheckBox2, 4, 1);
    grade->addWidget(CheckBox3, 4, 2);
    B_Pesquisa = new TButton(Panel_Client, QStringLiteral("Pesquisa"));
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->OnClick = [this](QObject *s) { B_PesquisaClick(s); };
    grade->addWidget(B_Pesquisa, 2, 4);

    DBGrid1 = new TDBGrid(Panel_Client);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DS_Titulo_Receber);
    // The grid is for choosing a row; changes go through the editor.
    DBGrid1->SetReadOnly(true);
    // FormShow retitles column 15, CODIGO_EMPENHO, by its position, so a column inserted before it
    // moves that index. The widths are also summed below for the size of the form.
    const struct {
        const char *campo, *titulo;
        int largura;
    } colunas[] = {
        {"CODIGO_EMPRESA", "Empresa", 46},       {"CHAVE", "Chave", 59},
        {"CODIGO_ESPECIE", "Esp.", 40},          {"NUMERO_TITULO", "Número", 93},
        {"CODIGO_CLIENTE", "Cliente", 55},       {"DESCRICAO_TITULO", "Favorecido", 250},
        {"CIDADE_CLIENTE", "Cidade", 120},       {"DATA_VENCIMENTO", "Vencimento", 70},
        {"CIFRA", "Moeda", 40},                  {"VALOR", "Valor", 80},
        {"VALOR_CANCELADO", "Valor Cancelado", 90}, {"VALOR_RECEBIDO_GRID", "Valor Recebido", 90},
        {"VALOR_ATUALIZADO", "Valor Atualizado", 90}, {"DATA_EMISSAO", "Emissão", 70},
        {"CODIGO_TIPO_BAIXA", "Tipo Baixa", 60}, {"CODIGO_EMPENHO", "Empenho", 70},
        {"DATA_BAIXA", "Liquidação", 70},        {"DESCRICAO_ESPECIE_COBRANCA", "Espécie Cobrança", 150},
        {"SEQUENCIAL_BORDERO", "Borderô", 60},
    };
    for (const auto &c : colunas)
        DBGrid1->AddColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
    DBGrid1->RowTextColor = [this](TDataSet *ds, int row) { return CorTextoTitulo(ds, row); };
    DBGrid1->OnTitleClick = [this](QObject *, int c) { OnCliqueTitulo(DBGrid1, c); };
    DBGrid1->OnDblClick = [this](QObject *) { DBGrid1DblClick(); };
    Grid = DBGrid1;
    grade->addWidget(DBGrid1, 5, 0, 1, 5);
    B_Print->setEnabled(true);

    b_exportar = ToolBar1->AddButton(QStringLiteral("b_exportar"), QStringLiteral("E&xportar"), QStringLiteral("Exportar dados"));
    b_exportar->OnClick = [this](QObject *s) { b_exportarClick(s); };
    Exportar1 = PopupMenu1->Add(QStringLiteral("Exportar"));
    Exportar1->OnClick = [this](QObject *s) { b_exportarClick(s); };
    // Reopening a title as a new one is kept on the toolbar but offered to no user.
    b_reabertura = ToolBar1->AddButton(QStringLiteral("b_reabertura"), QStringLiteral("&Reabertura"), QStringLiteral("Reabertura"));
    b_reabertura->OnClick = [this](QObject *s) { b_reaberturaClick(s); };
    b_reabertura->setVisible(false);
    b_reabertura->setEnabled(false);
    MontaRelatorio();
    MontaRelatorioAprovacao();
    // A list of many columns opens as wide as they are, the screen bounding it, and with room
    // for a page of titles.
    int largura = 0;
    for (const auto &c : colunas)
        largura += c.largura;
    // The widths above add up to 1603, so the form asks for 1663 by 640.
    resize(largura + 60, 640);
}

TF_Titulo_Receber_Novo::~TF_Titulo_Receber_Novo()
{
    // Called from here so that the editor is deleted and the query closed while this object's own
    // members still exist.
    FormDestroy();
    // Only a pointer that still names this list is cleared, so destroying a temporary list does
    // not wipe the pointer to another.
    if (F_Titulo_Receber_Novo == this)
        F_Titulo_Receber_Novo = nullptr;
}

void TF_Titulo_Receber_Novo::MontaRelatorio()
{
    ModeloListagem m;
    m.titulo = QStringLiteral("Listagem de Títulos a Receber");
    m.marcas = {QStringLiteral("Abertos"), QStringLiteral("Liquidados"), QStringLiteral("Vencidos")};
    // The two numbers of an entry chain the columns: "Número" starts at 30 and is 18 wide, so
    // "Favorecido" starts at 48. Widening one column means shifting those to its right. The flag
    // is set for the three amounts.
    m.colunas = {
        {"Emp.", "CODIGO_EMPRESA", 0, 8, false},          {"Chave", "CHAVE", 8, 13, false},
        {"Esp.", "CODIGO_ESPECIE", 21, 9, false},          {"Número", "NUMERO_TITULO", 30, 18, false},
        {"Favorecido", "DESCRICAO_TITULO", 48, 56, false}, {"Emissão", "DATA_EMISSAO", 104, 17, false},
        {"Vencimento", "DATA_VENCIMENTO", 121, 17, false}, {"Vr. Original", "VALOR", 138, 19, true},
        {"Vr. Atualizado", "VALOR_ATUALIZADO", 157, 20, true}, {"Vr. Recebido", "VALOR_RECEBIDO_GRID", 177, 19, true},
    };
    m.totalLeft = 120;
    m.rodape = QStringLiteral("NOVRA - Sistemas Corporativos");
    m.rodapeWidth = 44;
    m.emissaoLeft = 46;
    m_listagem = std::make_unique<TListagemTitulos>(this, Q_Titulo_Receber, m);
    // These are copies of pointers held by m_listagem, valid only while that object is the current
    // one.
    ppRelatorio = m_listagem->Relatorio;
    imgLogotipo = m_listagem->Logotipo;
    // The marks are taken by position, in the order of m.marcas; B_PrintClick passes the check
    // boxes in that same order.
    ckAbertos = m_listagem->Marcas[0];
    ckLiquidados = m_listagem->Marcas[1];
    ckVencidos = m_listagem->Marcas[2];
    lbEmpresa = m_listagem->Empresa;
    lbUsuario = m_listagem->Usuario;
}

// Prepares what the first search needs. The editor is created as a child of this list, which is
// what FormDestroy later tests before deleting it.
void TF_Titulo_Receber_Novo::FormCreate()
{
    TF_EntryGrid2::FormCreate();
    CreateForm<TF_Titulo_Receber_Novo_Detalhe>(this);
    MainTable = Q_Titulo_Receber;
    // Taken before the first opening, while no block is switched on and the "==" marks are still
    // in place. Taken later, it would fix one search's choices into the following ones.
    sql_anterior = Q_Titulo_Receber->SQL.Text();
    Q_Empresa->Close();
    Q_Empresa->Open();
    // The combo's list is filled again only after the companies are open; key 0 is then chosen,
    // and a company of 0 leaves the company filter off.
    DBLookupComboBox1->reloadList();
    DBLookupComboBox1->SetKeyValue(0);
    id_adiantamento_fornecedor = 0;
}

void TF_Titulo_Receber_Novo::FormDestroy()
{
    TF_EntryGrid2::FormDestroy();
    // The global editor may belong to another list that is open at the same time, so it is deleted
    // only when this list is its parent.
    if (F_Titulo_Receber_Novo_Detalhe && F_Titulo_Receber_Novo_Detalhe->parent() == this)
        delete F_Titulo_Receber_Novo_Detalhe;
    if (Q_Titulo_Receber)
        Q_Titulo_Receber->Close();
}

void TF_Titulo_Receber_Novo::B_NovoClick(QObject *sender)
{
    TF_EntryGrid2::B_NovoClick(sender);
    // Generating instalments is offered for a new title only; B_AlteraClick turns the button off
    // again, as both use the same editor.
    F_Titulo_Receber_Novo_Detalhe->b_parcela->setEnabled(true);
    F_Titulo_Receber_Novo_Detalhe->NovoRegistro(Q_Titulo_Receber);
}

void TF_Titulo_Receber_Novo::B_AlteraClick(QObject *sender)
{
    TF_EntryGrid2::B_AlteraClick(sender);
    // The base handler runs first whatever the list holds; the editor is not called without a
    // current row.
    if (!Q_Titulo_Receber->Active() || Q_Titulo_Receber->IsEmpty())
        return;
    F_Titulo_Receber_Novo_Detalhe->b_parcela->setEnabled(false);
    F_Titulo_Receber_Novo_Detalhe->AlteraRegistro(Q_Titulo_Receber);
}

void TF_Titulo_Receber_Novo::B_ExcluiClick(QObject *sender)
{
    TF_EntryGrid2::B_ExcluiClick(sender);
    if (!Q_Titulo_Receber->Active() || Q_Titulo_Receber->IsEmpty())
        return;
    F_Titulo_Receber_Novo_Detalhe->ExcluiRegistro(Q_Titulo_Receber);
}

void TF_Titulo_Receber_Novo::DBGrid1DblClick()
{
    // A double click does nothing where the change button is disabled, so it cannot get round that
    // state.
    if (B_Altera->isEnabled())
        B_Altera->Click();
}

// Locks origins in the editor's radio group as soon as a title enters edit mode: options 2 to 5
// whatever the title, and also 0, 1 and 6 when the editor is showing and the title's origin is
// "F".
void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterEdit(TDataSet *ds)
{
    TF_Titulo_Receber_Novo_Detalhe *editor = F_Titulo_Receber_Novo_Detalhe;
    if (!editor)
        return;
    for (int i = 2; i <= 5; ++i)
        editor->HabilitaOrigem(i, false);
    if (editor->isVisible() && ds->FieldByName(QStringLiteral("ORIGEM"))->AsString() == QLatin1String("F")) {
        editor->HabilitaOrigem(0, false);
        editor->HabilitaOrigem(1, false);
        // Option 6 exists only when the group has more than six items, so its presence is checked
        // before it is addressed.
        if (editor->AdrockDBRadioGroup1->Items().size() > 6)
            editor->HabilitaOrigem(6, false);
    }
}

// Opens the list on a single title. A non-zero key makes the BeforeOpen handler filter by key and
// leave before it reads the ticks or the typed search; a company of 0 or null would leave the
// company out of the filter.
void TF_Titulo_Receber_Novo::AbreUmTitulo(const QVariant &empresa, const QVariant &chave)
{
    Q_Titulo_Receber->Close();
    Q_Titulo_Receber->ParamByName(QStringLiteral("EMPRESA"))->SetValue(empresa);
    Q_Titulo_Receber->ParamByName(QStringLiteral("CHAVE"))->SetValue(chave);
    for (const char *p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        Q_Titulo_Receber->ParamByName(QString::fromLatin1(p))->SetAsString(QStringLiteral("S"));
    Q_Titulo_Receber->Open();
}

void TF_Titulo_Receber_Novo::AbreTituloReceber(TF_AprovacaoTituloPagar *aprovacao)
{
    if (!aprovacao)
        throw Exception(QStringLiteral("A tela de Aprovação Financeiro não está aberta."));
    // Set after the null check, since it uses the pointer. The approval form's timer starts again
    // on every way out from here, also when opening the title throws.
    const auto fim = qScopeGuard([aprovacao] { aprovacao->Timer1->SetEnabled(true); });
    AbreTituloBloqueado(aprovacao->Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value(),
                        aprovacao->Q_Titulo->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value());
}

// Shows one title without letting it be changed, using a temporary list and editor of its own. The
// globals point to these while it lasts, because the editor and its helpers find the list through
// them.
void TF_Titulo_Receber_Novo::AbreTituloBloqueado(const QVariant &empresa, const QVariant &chave, QWidget *owner)
{
    // A list already open gets its globals back afterwards.
    TF_Titulo_Receber_Novo *anterior = F_Titulo_Receber_Novo;
    TF_Titulo_Receber_Novo_Detalhe *editorAnterior = F_Titulo_Receber_Novo_Detalhe;
    auto *lista = CreateForm<TF_Titulo_Receber_Novo>(owner);
    F_Titulo_Receber_Novo = lista;
    // The temporary list is deleted while the globals still name it and its editor, which is what
    // FormDestroy and the destructor test. Only then do the earlier pointers go back.
    const auto fim = qScopeGuard([lista, anterior, editorAnterior] {
        delete lista;
        F_Titulo_Receber_Novo = anterior;
        F_Titulo_Receber_Novo_Detalhe = editorAnterior;
    });
    lista->Q_Titulo_Receber->Close();
    lista->AbreUmTitulo(empresa, chave);
    // Read only now: creating the list has replaced the global with the new list's own editor.
    TF_Titulo_Receber_Novo_Detalhe *editor = F_Titulo_Receber_Novo_Detalhe;
    HabilitaControles(editor, false);
    // The editor's own set-up keeps the lock over its show and tab changes, and its close writes nothing.
    editor->SomenteLeitura = true;
    // Has to follow the general lock, which would otherwise leave the user without the exit
    // button.
    editor->B_Sair->setEnabled(true);
    editor->Novo1->setVisible(false);
    editor->Grava1->setVisible(false);
    editor->b_parcela->setVisible(false);
    editor->AdrockDBRadioGroup1->setEnabled(false);
    // The handler is called directly, so it does not depend on the button being enabled. The list
    // and its editor are deleted once this returns, so it relies on the editor being finished with
    // by then.
    lista->B_AlteraClick(lista->B_Altera);
}

void TF_Titulo_Receber_Novo::FormShow()
{
    // The first search runs before the field and operator combos are set. With Word_Search empty
    // this does no harm, as the BeforeOpen handler leaves before it reads them.
    B_PesquisaClick(B_Pesquisa);
    TF_EntryGrid2::FormShow();
    ComboBox1->SetItemIndex(0);
    ComboBox1Change();
    const bool unificado = ValorConfiguracao(QStringLiteral("PLANO_CONTAS_UNIFICADO")).toInt() == 1;
    // Column 15 is CODIGO_EMPENHO; with a unified chart of accounts it holds an account number, so
    // only its title changes.
    DBGrid1->Columns[15].Title = unificado ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho");
    if (AposMostrar) {
        // The step is moved out and the member cleared before it runs, so a step that shows the
        // form again, or sets another step, is not run twice. The explicit null is needed because
        // a moved-from std::function may hold anything.
        const std::function<void()> passo = std::move(AposMostrar);
        AposMostrar = nullptr;
        passo();
    }
}

void TF_Titulo_Receber_Novo::FormKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    TF_EntryGrid2::FormKeyDown(key, shift);
    // The base handler has the key first and takes it by reference, so the search runs only if it
    // is still F9 afterwards.
    if (key == 120)  // F9
        B_Pesquisa->Click();
}

double TF_Titulo_Receber_Novo::EmpresaEscolhida() const
{
    const QVariant v = DBLookupComboBox1->KeyValue();
    // A combo without a choice counts as company 0, the value that leaves the company filter off.
    return v.isNull() ? 0 : v.toDouble();
}

void TF_Titulo_Receber_Novo::SituacaoParametros()
{
    Q_Titulo_Receber->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(EmpresaEscolhida());
}

void TF_Titulo_Receber_Novo::B_PesquisaClick(QObject *)
{
    TWaitCursor espera;
    Q_Titulo_Receber->Close();
    // An opening rewrites the query's text, putting the chosen operator where "==" stood. Starting
    // again from the kept text brings the marks back; otherwise a search with "=" after one with
    // "Contendo" would still run with LIKE.
    Q_Titulo_Receber->SQL.SetText(sql_anterior);
    SituacaoParametros();
    // Key 0 sends the BeforeOpen handler down the path of ticks and typed search, clearing a key
    // left by AbreUmTitulo.
    Q_Titulo_Receber->ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(0);
    auto sn = [](TCheckBox *c) { return c->Checked() ? QStringLiteral("S") : QStringLiteral("N"); };
    Q_Titulo_Receber->ParamByName(QStringLiteral("ABERTO"))->SetAsString(sn(CheckBox1));
    Q_Titulo_Receber->ParamByName(QStringLiteral("LIQUIDADO"))->SetAsString(sn(CheckBox2));
    Q_Titulo_Receber->ParamByName(QStringLiteral("VENCIDO"))->SetAsString(sn(CheckBox3));
    Q_Titulo_Receber->Open();
}

// Reopens the list when a company is picked. Only the company is bound again: the key and the
// three states keep the values of the last opening.
void TF_Titulo_Receber_Novo::DBLookupComboBox1Click()
{
    Q_Titulo_Receber->Close();
    SituacaoParametros();
    Q_Titulo_Receber->Open();
}

void TF_Titulo_Receber_Novo::ComboBox1Change()
{
    QStringList operadores = operadoresTexto();
    // For numbers and dates the three text operators are dropped. Either way the first operator
    // left is selected: "=" there, "Contendo" for text.
    if (campoComparado(ComboBox1->ItemIndex()))
        operadores = operadores.mid(3);
    ComboBox2->SetItems(operadores);
    ComboBox2->SetItemIndex(0);
}

// Keeps at least one state ticked: clearing the last one ticks "Liquidados" if it was "Abertos",
// and "Abertos" otherwise. With none ticked the BeforeOpen handler would turn on no state block,
// the same as with all three.
void TF_Titulo_Receber_Novo::CliqueCheck(QObject *sender)
{
    if (CheckBox1->Checked() || CheckBox2->Checked() || CheckBox3->Checked())
        return;
    if (sender == CheckBox1)
        CheckBox2->SetChecked(true);
    else
        CheckBox1->SetChecked(true);
}

// Tells whether the user's view must be restricted, which turns on CRITERIO-U. Restriction is the
// default: a user without an employee row, or whose flag is null or 0, is restricted, and only
// another value lifts it.
bool TF_Titulo_Receber_Novo::RestringeTitulosUsuario()
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #4049*/ NVL(VISUALIZAR_TITULO_RECEBER, 0) FROM NOVRA_RH.FUNCIONARIO WHERE USERNAME = :USUARIO"));
    q->ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioBanco().trimmed());
    q->Open();
    return q->IsEmpty() || q->Fields(0)->AsInteger() == 0;
}

// Puts the operator chosen in ComboBox2 into the lines that carry the block's name, in place of
// their "==" mark. The three text operators become LIKE and rely on the wildcards added to the
// value; a comparison such as "<=" goes in as it is. Once replaced, the mark is gone until the
// text is restored.
void TF_Titulo_Receber_Novo::AplicaOperadorCriterio(const QString &bloco)
{
    const QString operador = ComboBox2->Text();
    const bool parecido = operador == QLatin1String("Contendo") || operador == QLatin1String("Iniciado") || operador == QLatin1String("Finalizado");
    QStringList linhas = Q_Titulo_Receber->SQL.Lines();
    for (QString &l : linhas)
        if (l.contains(bloco))
            l.replace(QStringLiteral("=="), parecido ? QStringLiteral("LIKE") : operador);
    Q_Titulo_Receber->SQL.Assign(linhas);
}

// Turns the parameters and search controls into the active blocks of the query just before it
// opens. The user and company filters apply on both paths; after them either the key alone
// decides, or the state ticks followed by the typed search. An exception raised here for an
// unreadable value stops the opening.
void TF_Titulo_Receber_Novo::Q_Titulo_ReceberBeforeOpen(TDataSet *)
{
    TQuery *q = Q_Titulo_Receber;
    // Blocks left on by the previous opening are switched off first, since the calls below only
    // add.
    AtivaBlocosSQL(q, titulo_receber_sql::blocos(), false);
    auto param = [q](const char *n) { return q->ParamByName(QString::fromLatin1(n)); };
    // The server's day is used, at midnight, so the query's "today" does not depend on the
    // workstation's clock.
    param("HOJE")->SetAsDateTime(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
    param("USUARIO")->SetAsString(UsuarioBanco().trimmed());
    QStringList ligados;
    if (RestringeTitulosUsuario())
        ligados << QStringLiteral("CRITERIO-U");
    auto numero = [](TParam *p) { return p->Value().isNull() ? 0.0 : p->Value().toDouble(); };
    // A null or zero company adds no filter, so the titles of the different companies are listed
    // together.
    if (numero(param("EMPRESA")) != 0)
        ligados << QStringLiteral("CRITERIO-E");
    if (numero(param("CHAVE")) != 0) {
        AtivaBlocosSQL(q, ligados << QStringLiteral("CRITERIO-01"), true);
        // AplicaOperadorCriterio reads the operator from ComboBox2, so the combo is set to the
        // comparisons with "=" selected before it is called; a leftover "Contendo" would turn the
        // key test into a LIKE.
        ComboBox2->SetItems(operadoresTexto().mid(3));
        ComboBox2->SetItemIndex(0);
        AplicaOperadorCriterio(QStringLiteral("CRITERIO-01"));
        return;
    }
    const bool a = param("ABERTO")->Value().toString() == QLatin1String("S");
    const bool l = param("LIQUIDADO")->Value().toString() == QLatin1String("S");
    const bool v = param("VENCIDO")->Value().toString() == QLatin1String("S");
    // A combination of ticks has its own set of blocks: "Abertos" alone turns on A and B, and
    // adding "Vencidos" leaves only A. With the three ticked no branch applies and the state is
    // not filtered.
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
    AtivaBlocosSQL(q, ligados, true);

    const QString texto = Word_Search->Text();
    if (texto.isEmpty())
        return;
    const int n = ComboBox1->ItemIndex();
    const QString bloco = QStringLiteral("CRITERIO-%1").arg(n, 2, 10, QLatin1Char('0'));
    // Adds the search block to those already on, so a typed search narrows the chosen company and
    // states instead of replacing them.
    AtivaBlocosSQL(q, {bloco}, true);
    AplicaOperadorCriterio(bloco);
    // Only the typed text changes case, and only in its ASCII letters. Spaces at its ends are cut
    // before the wildcards go on, or they would become part of the pattern.
    QString valor = RadioMaiuscula->Checked() ? caixaAscii(texto, true) : RadioMinuscula->Checked() ? caixaAscii(texto, false) : texto;
    valor = valor.trimmed();
    const QString operador = ComboBox2->Text();
    // SILVA becomes %SILVA%, SILVA% or %SILVA. ComboBox1Change does not offer these operators for
    // numbers and dates, so the conversions below get the value without wildcards.
    if (operador == QLatin1String("Contendo"))
        valor = QLatin1Char('%') + valor + QLatin1Char('%');
    else if (operador == QLatin1String("Iniciado"))
        valor += QLatin1Char('%');
    else if (operador == QLatin1String("Finalizado"))
        valor = QLatin1Char('%') + valor;
    static const char *const nomes[] = {"NUMERO_TITULO", "CHAVE",         "CODIGO_ESPECIE", "NUMERO_TITULO_BANCO", "FAVORECIDO", "NOME_FANTAZIA",
                                        "nota_saida",    "DATA_EMISSAO",  "DATA_VENCIMENTO", "DATA_VENCIMENTO_ORIGINAL", "DATA_BAIXA", "VALOR",
                                        "AGENTE",        "EMPENHO",       "BORDERO",        "CODIGO_CLIENTE",      "NUMERO_INVOICE", "NUMERO_ORDEM_VENDA"};
    // Keeps the index within the 18 names above; a combo without a selection gives -1.
    if (n < 0 || n > 17)
        return;
    TParam *p = param(nomes[n]);
    // The key, the outgoing note and the value must be readable as numbers: other text raises an
    // error instead of searching for something else.
    if (n == 1 || n == 6 || n == 11) {
        double d = 0;
        if (!sys::strToFloat(valor, d))
            throw Exception(MensagemValorInvalido(valor, TFieldType::Float));
        p->SetAsFloat(d);
    } else if (n == 14 || n == 17) {
        double d = 0;
        // For these two fields, unlike the ones above, text that is not a number is searched as 0
        // without a message.
        p->SetAsFloat(sys::strToFloat(valor, d) ? d : 0);
    } else if (n >= 7 && n <= 10) {
        // The day is read as dd/MM/yyyy whatever the regional settings; an impossible one such as
        // 31/02 is refused.
        const QDate d = QDate::fromString(valor, QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            throw Exception(MensagemValorInvalido(valor, TFieldType::DateTime));
        p->SetAsDateTime(QDateTime(d, QTime(0, 0)));
    } else {
        // The remaining fields are bound as text, the client's code included, which is why it also
        // accepts "Contendo" and the other text operators.
        p->SetAsString(valor);
    }
}

// Sets the display formats again after each opening: two decimals for the amounts, four for daily
// interest and exchange rates. A column the query does not bring is skipped.
void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterOpen(TDataSet *ds)
{
    for (const char *c : kFormatoValor)
        if (TField *f = ds->FindField(QString::fromLatin1(c)))
            f->DisplayFormat = QStringLiteral(",0.00");
    for (const char *c : {"MORA_DIARIA", "VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"})
        if (TField *f = ds->FindField(QString::fromLatin1(c)))
            f->DisplayFormat = QStringLiteral(",0.0000");
}

// Picks a row's text colour: black once it has a settlement date, red when it is past due, blue
// otherwise. A title due today is still blue, as only an earlier day counts as late. The values
// are read by row number, so painting does not move the dataset's cursor.
QColor TF_Titulo_Receber_Novo::CorTextoTitulo(TDataSet *ds, int row) const
{
    TField *baixa = ds->FindField(QStringLiteral("DATA_BAIXA"));
    TField *vencimento = ds->FindField(QStringLiteral("DATA_VENCIMENTO"));
    // Without both columns there is nothing to judge by, and the invalid colour returned names
    // none.
    if (!baixa || !vencimento)
        return QColor();
    if (!ds->rowValue(row, baixa->Index()).isNull())
        return QColor(Qt::black);
    const QDate v = diaDe(ds->rowValue(row, vencimento->Index()));
    // An unsettled title without a due date is not treated as late. The day compared is
    // DataEstacao's, not the HOJE bound to the query.
    return v.isValid() && v < DataEstacao() ? clr::clRed : QColor(Qt::blue);
}

void TF_Titulo_Receber_Novo::B_PrintClick(QObject *sender)
{
    m_listagem->MarcaEstados({CheckBox1, CheckBox2, CheckBox3});
    lbUsuario->Caption = UsuarioBanco().trimmed();
    lbEmpresa->Caption = DBLookupComboBox1->Text();
    // Another sender gets the report's marks, user and company filled in but no preview.
    if (sender != B_Print)
        return;
    m_listagem->Visualiza(this);
}

// Exports the listed titles to a CSV file. It checks the name and the data before touching the
// disk, then builds the whole text in memory, converts it to Windows-1252 and writes it at once.
void TF_Titulo_Receber_Novo::b_exportarClick(QObject *)
{
    QString nome;
    if (dialogs().ask(DialogRequest{QStringLiteral("OpenFile"), QStringLiteral("Exportar dados"), QString(), MB_OKCANCEL,
                                    QStringLiteral("Arquivos CSV (*.csv)|*.CSV|Todos (*.*)|*.*")},
                      &nome) != IDOK)
        return;
    if (nome.trimmed().isEmpty()) {
        MessageBox(QStringLiteral("ATENÇÃO: Escolha um arquivo de saída válido !"), QStringLiteral(".:: Atenção ::."), MB_OK | MB_ICONERROR);
        Abort();
    }
    // TextoExportacaoTitulos needs an open dataset, and an empty one would produce only the
    // headings.
    if (!Q_Titulo_Receber->Active() || Q_Titulo_Receber->IsEmpty()) {
        MessageBox(QStringLiteral("Não há dados para serem gerados !"), QStringLiteral(".:: Informação ::."), MB_OK | MB_ICONINFORMATION);
        Abort();
    }
    TWaitCursor espera;
    QFile arquivo(nome + QStringLiteral(".csv"));
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(arquivo.fileName(), arquivo.errorString()));
    const QByteArray bytes = emAnsi(TextoExportacaoTitulos(Q_Titulo_Receber));
    // A short write, for example on a full disk, counts as a failure too, so the closing message
    // appears only when the write took every byte.
    if (arquivo.write(bytes) != bytes.size())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo.fileName(), arquivo.errorString()));
    arquivo.close();
    MessageBox(QStringLiteral("Arquivo gerado !"), QStringLiteral(".:: Informação ::."), MB_OK | MB_ICONINFORMATION);
}

// Prepares a new title from the selected one: it copies chosen columns, links the new row to the
// old key and gives it today's dates. Nothing is saved here; the row is still being inserted when
// it goes to the editor.
void TF_Titulo_Receber_Novo::b_reaberturaClick(QObject *)
{
    if (!Q_Titulo_Receber->Active() || Q_Titulo_Receber->IsEmpty())
        return;
    // UID is Oracle's number for the session's user, so USUARIO_REABERTURA receives a number and
    // not a name.
    auto uid = NovaConsulta(QStringLiteral("SELECT /*PRG #4049*/ uid usuario FROM DUAL"));
    uid->Open();
    const QVariant usuario = uid->Fields(0)->Value();
    auto antigo = NovaConsulta(QStringLiteral("SELECT /*PRG #4049*/ * FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE"));
    antigo->ParamByName(QStringLiteral("CHAVE"))->SetValue(Q_Titulo_Receber->FieldByName(QStringLiteral("CHAVE"))->Value());
    antigo->Open();
    if (antigo->IsEmpty())
        return;
    const QVariant chaveAntiga = antigo->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value();
    // The stored title's value; the list's own for what the list derives (the species' code).
    QMap<QString, QVariant> copia;
    for (const char *c : {"SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE", "CODIGO_CLIENTE", "CODIGO_EMPENHO", "DATA_VENCIMENTO", "DATA_VENCIMENTO_ORIGINAL",
                          "VALOR", "MULTA", "MORA_DIARIA", "DESCONTO", "DATA_DESCONTO", "ABATIMENTO", "DESPESAS", "NUMERO_TITULO_BANCO",
                          "CODIGO_EMPRESA_ORIGEM", "CODIGO_REPRESENTANTE", "COMISSAO", "TERMO_RESPONSABILIDADE"}) {
        const QString nome = QString::fromLatin1(c);
        if (TField *f = antigo->FindField(nome))
            copia.insert(nome, f->Value());
        else if (TField *l = Q_Titulo_Receber->FindField(nome))
            copia.insert(nome, l->Value());
    }
    // The old values must be gathered before this line, since Insert makes a blank row the current
    // one and the selected title's fields can no longer be read.
    Q_Titulo_Receber->Insert();
    auto poe = [this](const char *nome, const QVariant &valor) {
        // Columns the list does not read (the company of origin) are not carried by its row.
        if (TField *f = Q_Titulo_Receber->FindField(QString::fromLatin1(nome)))
            f->SetValue(valor);
    };
    // The suffix marks the new title: number 123 is reopened as 123-1.
    poe("NUMERO_TITULO", antigo->FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString() + QStringLiteral("-1"));
    for (auto it = copia.constBegin(); it != copia.constEnd(); ++it)
        if (it.key() != QLatin1String("DATA_DESCONTO") || !it.value().isNull())  // a discount day only when set
            poe(it.key().toLatin1().constData(), it.value());
    poe("SEQUENCIAL_TITULO_ANTERIOR", chaveAntiga);
    const QVariant hoje = QDateTime(DataEstacao(), QTime(0, 0));
    poe("DATA_REABERTURA", hoje);
    poe("DATA_EMISSAO", hoje);
    poe("ORIGEM", QStringLiteral("D"));
    poe("USUARIO_REABERTURA", usuario);
    // The new title belongs to the company now in use, which may differ from the old title's.
    poe("CODIGO_EMPRESA", EmpresaAtual());
    F_Titulo_Receber_Novo_Detalhe->AlteraRegistro(Q_Titulo_Receber);
}
