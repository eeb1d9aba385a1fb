/*
 * Shows the three stored tax rules of an item next to each other, one group each for ICMS, IPI and
 * PIS/COFINS. The constructor builds a query, a data source and a vertical grid per tax, with the
 * rows taken from a static table, and reads no data. ChamaTela then stores the three rule ids and
 * opens the form modally, and FormShow binds each id to its query and opens it. The AfterOpen
 * handlers set the two-decimal display once the fields exist. Each row table names columns of its
 * SELECT by text, so the two have to change together.
 */
#include "incoming/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"

#include "db/Query.h"
#include "module/U_NOVRA.h"
#include "vcl/Controls.h"
#include "vcl/cxVerticalGrid.h"

#include <QVBoxLayout>

// The constructor does not set this pointer, whoever creates the form does; the destructor clears
// it.
TF_Nota_Entrada_Detalhe_Item_RegrasImposto *F_Nota_Entrada_Detalhe_Item_RegrasImposto = nullptr;

namespace {

// By the VCL format convention the first mm is the month and the one right after hh the minutes.
const char *const kFormatoData = "dd/mm/yyyy hh:mm";
// Two sections split by the semicolon: the first for positive values, the second for negative ones
// with their minus sign.
const char *const kFormatoValor = ",0.00;-,0.00";

// The rule's category is an inner join: a rule whose category went is not shown.
const char *const kIcms =
    "SELECT P.ID_PARAMETRO_IMP_ENT_ICMS, P.SEQUENCIAL_CATEGORIA_ENTRADA, C.DESCRICAO DESCRICAO_CATEGORIA_ENTRADA, P.UF_ORIGEM, P.UF_DESTINO,\n"
    "       P.NATUREZA_ESTABELECIMENTO, P.ENQUADRAMENTO_ESTABELECIMENTO, P.ID_CLASSIFICACAO_FISCAL, CF.CODIGO_NCM, P.DATA_INICIAL, P.DATA_FINAL,\n"
    "       P.CODIGO_NATUREZA_OPERACAO, P.CODIGO_SITUACAO_TRIBUTARIA, P.ALIQUOTA, P.ALIQUOTA_REDUCAO, P.PERC_ST_INTERNO, P.PERC_ST_MVA,\n"
    "       P.PERC_ST_REDUCAO, P.ALIQUOTA_DIFERIMENTO, P.USUARIO_CRIACAO, P.DATA_CRIACAO, P.USUARIO_ALTERACAO, P.DATA_ALTERACAO,\n"
    "       P.ALIQUOTA_ORIGEM, P.ALIQUOTA_ICMS_INTERNO, P.ALIQUOTA_DIFERENCIAL, 0 SELECIONADO,\n"
    "       CASE NVL(P.NATUREZA_ESTABELECIMENTO, 0) WHEN 1 THEN 'Distribuidor' WHEN 2 THEN 'Fabricante' WHEN 3 THEN 'Operador Logístico'\n"
    "            WHEN 4 THEN 'Importador' END DESCRICAO_NATUREZA,\n"
    "       CASE NVL(P.ENQUADRAMENTO_ESTABELECIMENTO, 0) WHEN 1 THEN 'Consumidor' WHEN 2 THEN 'Simples Nacional' END DESCRICAO_ENQUADRAMENTO,\n"
    "       CASE WHEN P.DIFAL_FORMA_CALCULO = 'D' THEN 'Base Dupla (Por Dentro)' ELSE 'Base Única (Por Fora)' END DESCRICAO_DIFAL_FORMA_CALCULO\n"
    "  FROM NOVRA_FIS.PARAMETRO_IMP_ENT_ICMS P\n"
    "  JOIN NOVRA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = P.SEQUENCIAL_CATEGORIA_ENTRADA\n"
    "  LEFT JOIN NOVRA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL\n"
    " WHERE P.ID_PARAMETRO_IMP_ENT_ICMS = :ID_PARAMETRO_IMP_ENT_ICMS";

// An entity may be several suppliers: the rule shows the first of them.
const char *const kFornecedor =
    "  LEFT JOIN NOVRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR =\n"
    "       (SELECT MIN(F2.CODIGO_FORNECEDOR) FROM NOVRA_MAT.FORNECEDOR F2 WHERE F2.ID_ENTIDADE = P.ID_ENTIDADE)\n"
    "  LEFT JOIN NOVRA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL\n";

// Not a complete statement: F and CF are selected here but joined in kFornecedor, and the
// constructor appends that text and the WHERE, in that order.
const char *const kIpi =
    "SELECT P.ID_PARAMETRO_IMP_ENT_IPI, P.SEQUENCIAL_CATEGORIA_ENTRADA, C.DESCRICAO DESCRICAO_CATEGORIA_ENTRADA, P.ID_ENTIDADE, F.CGC,\n"
    "       F.RAZAO_SOCIAL, P.ID_CLASSIFICACAO_FISCAL, CF.CODIGO_NCM, P.DATA_INICIAL, P.DATA_FINAL, P.CODIGO_SITUACAO_TRIBUTARIA, P.ALIQUOTA,\n"
    "       P.USUARIO_CRIACAO, P.DATA_CRIACAO, P.USUARIO_ALTERACAO, P.DATA_ALTERACAO, 0 SELECIONADO\n"
    "  FROM NOVRA_FIS.PARAMETRO_IMP_ENT_IPI P\n"
    "  JOIN NOVRA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = P.SEQUENCIAL_CATEGORIA_ENTRADA\n";

// Completed like kIpi, with kFornecedor and a WHERE. The establishment codes have their own
// meaning here: 1 reads 'Pessoa Jurídica', while in kIcms 1 reads 'Consumidor'. The CASE has no
// ELSE, so another code gives Null.
const char *const kPisCofins =
    "SELECT P.ID_PARAMETRO_IMP_ENT_PISCOFINS, P.SEQUENCIAL_CATEGORIA_ENTRADA, C.DESCRICAO DESCRICAO_CATEGORIA_ENTRADA, P.ID_ENTIDADE,\n"
    "       F.CGC, F.RAZAO_SOCIAL, P.ENQUADRAMENTO_ESTABELECIMENTO, P.ID_CLASSIFICACAO_FISCAL, CF.CODIGO_NCM, P.DATA_INICIAL, P.DATA_FINAL,\n"
    "       P.CODIGO_BASE_CREDITO, P.CODIGO_TIPO_CREDITO, P.CODIGO_SITUACAO_TRIBUTARIA, P.ALIQUOTA_PIS, P.ALIQUOTA_COFINS,\n"
    "       P.CREDITO_PRESUMIDO, P.USUARIO_CRIACAO, P.DATA_CRIACAO, P.USUARIO_ALTERACAO, P.DATA_ALTERACAO, 0 SELECIONADO,\n"
    "       CASE P.ENQUADRAMENTO_ESTABELECIMENTO WHEN 1 THEN 'Pessoa Jurídica' WHEN 2 THEN 'Pessoa Física' WHEN 3 THEN 'Consumidor Final'\n"
    "       END DESCRICAO_ENQUADRAMENTO\n"
    "  FROM NOVRA_FIS.PARAMETRO_IMP_ENT_PISCOFINS P\n"
    "  JOIN NOVRA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = P.SEQUENCIAL_CATEGORIA_ENTRADA\n";

// One visible grid row. The field name is plain ASCII and the title is UTF-8 because of its
// accents; grade converts each accordingly. A null formato means the row gets an empty format.
struct Linha {
    const char *campo, *titulo;
    const char *formato = nullptr;
};

// The order here is the order on screen. Coded columns are shown through the text their CASE
// yields, such as DESCRICAO_NATUREZA, and the raw codes go to kOcultos.
const Linha kLinhasIcms[] = {
    {"ID_PARAMETRO_IMP_ENT_ICMS", "Código Regra"},
    {"SEQUENCIAL_CATEGORIA_ENTRADA", "Código Categoria"},
    {"DESCRICAO_CATEGORIA_ENTRADA", "Categoria"},
    {"UF_ORIGEM", "UF Origem"},
    {"UF_DESTINO", "UF Destino"},
    {"DESCRICAO_NATUREZA", "Natureza"},
    {"DESCRICAO_ENQUADRAMENTO", "Enquadramento"},
    {"CODIGO_NCM", "NCM"},
    {"DATA_INICIAL", "Data Inicial", kFormatoData},
    {"DATA_FINAL", "Data Final", kFormatoData},
    {"CODIGO_NATUREZA_OPERACAO", "CFOP"},
    {"CODIGO_SITUACAO_TRIBUTARIA", "CST"},
    {"ALIQUOTA", "Alíquota", kFormatoValor},
    {"ALIQUOTA_REDUCAO", "Redução", kFormatoValor},
    {"PERC_ST_INTERNO", "ST Interna", kFormatoValor},
    {"PERC_ST_MVA", "ST MVA", kFormatoValor},
    {"PERC_ST_REDUCAO", "ST Redução", kFormatoValor},
    {"ALIQUOTA_DIFERIMENTO", "Alíquota Diferimento", kFormatoValor},
    {"USUARIO_CRIACAO", "Usuário Criação"},
    {"DATA_CRIACAO", "Data Criação", kFormatoData},
    {"USUARIO_ALTERACAO", "Usuário Alteração"},
    {"DATA_ALTERACAO", "Data Alteração", kFormatoData},
    {"ALIQUOTA_ORIGEM", "Alíquota Origem", kFormatoValor},
    {"ALIQUOTA_ICMS_INTERNO", "Alíq. ICMS Interno", kFormatoValor},
    {"ALIQUOTA_DIFERENCIAL", "Alíquota Diferencial", kFormatoValor},
    {"DESCRICAO_DIFAL_FORMA_CALCULO", "Forma Cálculo"},
};

// CGC and RAZAO_SOCIAL come from a left join, so a rule without an entity, or whose entity is no
// supplier, still appears with these two rows blank. ID_ENTIDADE belongs to the rule itself.
const Linha kLinhasIpi[] = {
    {"ID_PARAMETRO_IMP_ENT_IPI", "Código Regra"},
    {"SEQUENCIAL_CATEGORIA_ENTRADA", "Código Categoria"},
    {"DESCRICAO_CATEGORIA_ENTRADA", "Categoria"},
    {"ID_ENTIDADE", "Fornecedor"},
    {"CGC", "CNPJ"},
    {"RAZAO_SOCIAL", "Razão Social"},
    {"CODIGO_NCM", "NCM"},
    {"DATA_INICIAL", "Data Inicial", kFormatoData},
    {"DATA_FINAL", "Data Final", kFormatoData},
    {"CODIGO_SITUACAO_TRIBUTARIA", "CST"},
    {"ALIQUOTA", "Alíquota", kFormatoValor},
    {"USUARIO_CRIACAO", "Usuário Criação"},
    {"DATA_CRIACAO", "Data Criação", kFormatoData},
    {"USUARIO_ALTERACAO", "Usuário Alteração"},
    {"DATA_ALTERACAO", "Data Alteração", kFormatoData},
};

// As in the IPI table, the supplier rows may be blank. PIS and COFINS share one rule and one CST
// but have a rate each.
const Linha kLinhasPisCofins[] = {
    {"ID_PARAMETRO_IMP_ENT_PISCOFINS", "Código Regra"},
    {"SEQUENCIAL_CATEGORIA_ENTRADA", "Código Categoria"},
    {"DESCRICAO_CATEGORIA_ENTRADA", "Categoria"},
    {"ID_ENTIDADE", "Fornecedor"},
    {"CGC", "CNPJ"},
    {"RAZAO_SOCIAL", "Razão Social"},
    {"DESCRICAO_ENQUADRAMENTO", "Enquadramento"},
    {"CODIGO_NCM", "NCM"},
    {"DATA_INICIAL", "Data Inicial", kFormatoData},
    {"DATA_FINAL", "Data Final", kFormatoData},
    {"CODIGO_BASE_CREDITO", "Base de Crédito"},
    {"CODIGO_TIPO_CREDITO", "Tipo de Crédito"},
    {"CODIGO_SITUACAO_TRIBUTARIA", "CST"},
    {"ALIQUOTA_PIS", "Alíquota PIS", kFormatoValor},
    {"ALIQUOTA_COFINS", "Alíquota COFINS", kFormatoValor},
    {"CREDITO_PRESUMIDO", "Crédito Presumido", kFormatoValor},
    {"USUARIO_CRIACAO", "Usuário Criação"},
    {"DATA_CRIACAO", "Data Criação", kFormatoData},
    {"USUARIO_ALTERACAO", "Usuário Alteração"},
    {"DATA_ALTERACAO", "Data Alteração", kFormatoData},
};

// Present in the record, not shown.
const char *const kOcultos[] = {"SELECIONADO", "NATUREZA_ESTABELECIMENTO", "ENQUADRAMENTO_ESTABELECIMENTO", "ID_CLASSIFICACAO_FISCAL"};

// N is deduced from the array, so a row can be added to a table without keeping a count anywhere.
template <size_t N>
TcxDBVerticalGrid *grade(TGroupBox *grupo, TQuery *q, const Linha (&linhas)[N], const char *nome)
{
    // The grid, the data source and the layout are all created under the group and go with it.
    auto *g = new TcxDBVerticalGrid(grupo);
    g->setObjectName(QString::fromLatin1(nome));
    for (const Linha &l : linhas)
        g->Rows.push_back(TcxDBEditorRow{QString::fromLatin1(l.campo), QString::fromUtf8(l.titulo), true,
                                         l.formato ? QString::fromLatin1(l.formato) : QString()});
    // Hidden rows follow the visible ones, with the field name doubling as title because it is not
    // displayed.
    for (const char *c : kOcultos)
        g->Rows.push_back(TcxDBEditorRow{QString::fromLatin1(c), QString::fromLatin1(c), false, QString()});
    // The query is still closed at this point; the grid gets its record when FormShow opens it.
    auto *fonte = new TDataSource(grupo);
    fonte->SetDataSet(q);
    g->SetDataSource(fonte);
    auto *v = new QVBoxLayout(grupo);
    v->setContentsMargins(4, 4, 4, 4);
    v->addWidget(g);
    return g;
}

// Rates and amounts with two decimals.
void formata(TDataSet *q, std::initializer_list<const char *> campos)
{
    // A name the dataset does not have is skipped, so a column dropped from a SELECT costs its
    // format and nothing else.
    for (const char *c : campos)
        if (TField *f = q->FindField(QString::fromLatin1(c)))
            f->DisplayFormat = QStringLiteral("#,0.00");
}

}  // namespace

TF_Nota_Entrada_Detalhe_Item_RegrasImposto::TF_Nota_Entrada_Detalhe_Item_RegrasImposto(QWidget *owner) : TForm(owner)
{
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_Item_RegrasImposto"));
    SetCaption(QStringLiteral("Regras de Impostos de Entrada"));
    // Lets the form see keys before the focused control, so Escape reaches FormKeyDown even while
    // a grid has the focus.
    KeyPreview = true;
    resize(1180, 620);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    ToolBar1 = new TToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    raiz->addWidget(ToolBar1);
    B_Sair = ToolBar1->AddButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    B_Sair->OnClick = [this](QObject *s) { B_SairClick(s); };
    // The groups are placed by FormResize: a layout would keep the window from getting narrower
    // than the widths it gave them.
    auto *corpo = new QWidget(this);
    // The stretch of 1 gives this panel the height the toolbar leaves.
    raiz->addWidget(corpo, 1);
    // Read as UTF-8 because the text holds accented literals such as 'Operador Logístico';
    // kFornecedor is plain ASCII, so Latin-1 serves for it.
    Q_ICMS = NovaQuery(this, QStringLiteral("Q_ICMS"), QString::fromUtf8(kIcms));
    Q_IPI = NovaQuery(this, QStringLiteral("Q_IPI"), QString::fromUtf8(kIpi) + QString::fromLatin1(kFornecedor)
                                                         + QStringLiteral(" WHERE P.ID_PARAMETRO_IMP_ENT_IPI = :ID_PARAMETRO_IMP_ENT_IPI"));
    Q_PISCOFINS = NovaQuery(this, QStringLiteral("Q_PISCOFINS"),
                            QString::fromUtf8(kPisCofins) + QString::fromLatin1(kFornecedor)
                                + QStringLiteral(" WHERE P.ID_PARAMETRO_IMP_ENT_PISCOFINS = :ID_PARAMETRO_IMP_ENT_PISCOFINS"));
    // The formats are set after each opening, not once here, because the fields come with the open
    // dataset and FormShow reopens the queries at each show.
    Q_ICMS->AfterOpen = [this](TDataSet *d) { Q_ICMSAfterOpen(d); };
    Q_IPI->AfterOpen = [this](TDataSet *d) { Q_IPIAfterOpen(d); };
    Q_PISCOFINS->AfterOpen = [this](TDataSet *d) { Q_PISCOFINSAfterOpen(d); };
    gbICMS = new TGroupBox(corpo, QStringLiteral(" ICMS "));
    gbICMS->setObjectName(QStringLiteral("gbICMS"));
    gbIPI = new TGroupBox(corpo, QStringLiteral(" IPI "));
    gbIPI->setObjectName(QStringLiteral("gbIPI"));
    gbPISCOFINS = new TGroupBox(corpo, QStringLiteral(" PIS/COFINS "));
    gbPISCOFINS->setObjectName(QStringLiteral("gbPISCOFINS"));
    vgICMS = grade(gbICMS, Q_ICMS, kLinhasIcms, "vgICMS");
    vgIPI = grade(gbIPI, Q_IPI, kLinhasIpi, "vgIPI");
    vgPISCOFINS = grade(gbPISCOFINS, Q_PISCOFINS, kLinhasPisCofins, "vgPISCOFINS");
    // Any resize that came before the groups existed was ignored by FormResize, so they get their
    // first placement here.
    FormResize();
}

TF_Nota_Entrada_Detalhe_Item_RegrasImposto::~TF_Nota_Entrada_Detalhe_Item_RegrasImposto()
{
    // Another instance may hold the global by now; it is cleared only when it points at this one.
    if (F_Nota_Entrada_Detalhe_Item_RegrasImposto == this)
        F_Nota_Entrada_Detalhe_Item_RegrasImposto = nullptr;
}

// The ids must be stored before ShowModal, since FormShow reads them while the form is opening. An
// id that matches no rule gives an empty grid and leaves the other two as they are.
void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::ChamaTela(double idIcms, double idIpi, double idPisCofins)
{
    vID_ParametroICMS = idIcms;
    vID_ParametroIPI = idIpi;
    vID_ParametroPISCOFINS = idPisCofins;
    ShowModal();
}

// Nothing is kept between shows: each opening reads the three rules again.
void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::FormShow()
{
    TForm::FormShow();
    // This array and parametros run in parallel: index 1 pairs Q_IPI and vID_ParametroIPI with
    // ID_PARAMETRO_IMP_ENT_IPI. A change of order in one must be made in the other.
    const std::pair<TQuery *, double> consultas[] = {{Q_ICMS, vID_ParametroICMS}, {Q_IPI, vID_ParametroIPI}, {Q_PISCOFINS, vID_ParametroPISCOFINS}};
    const char *const parametros[] = {"ID_PARAMETRO_IMP_ENT_ICMS", "ID_PARAMETRO_IMP_ENT_IPI", "ID_PARAMETRO_IMP_ENT_PISCOFINS"};
    for (size_t i = 0; i < 3; ++i) {
        // Closed first, so that Open runs the statement again with the new id instead of keeping
        // the previous record.
        consultas[i].first->Close();
        consultas[i].first->ParamByName(QString::fromLatin1(parametros[i]))->SetAsFloat(consultas[i].second);
        consultas[i].first->Open();
    }
}

void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::FormKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    // The inherited handler goes first and shares key by reference; if it sets key to 0, the
    // Escape test below fails.
    TForm::FormKeyDown(key, shift);
    if (key == VK_ESCAPE && shift == Qt::NoModifier) {
        // Marks the key as handled, so it is not passed on after the form has been told to close.
        key = 0;
        B_SairClick(B_Sair);
    }
}

void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::B_SairClick(QObject *)
{
    // A modal form ends by its result, which lets ShowModal return to ChamaTela; shown any other
    // way, it is simply closed.
    if (Modal())
        SetModalResult(mrCancel);
    else
        Close();
}

void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::resizeEvent(QResizeEvent *e)
{
    TForm::resizeEvent(e);
    FormResize();
}

void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::FormResize()
{
    // The constructor resizes the form before it creates the groups, so an event may arrive with
    // nothing to place yet.
    if (!gbICMS)
        return;
    // At the initial width of 1180 this gives (1180 - 100) / 3 = 360. The groups start at 4, 368
    // and 732, and the last one is 1180 - 16 - 720 = 444 wide, ending 4 short of the edge. Below a
    // width of 100 the result is held at 0.
    const int largura = std::max(0, (width() - 100) / 3);
    // The size hint is used because the toolbar's real height may not be settled when the
    // constructor calls this. The 8 covers the margins of 4 above and below.
    const int altura = std::max(0, height() - ToolBar1->sizeHint().height() - 8);
    gbICMS->setGeometry(4, 4, largura, altura);
    gbIPI->setGeometry(8 + largura, 4, largura, altura);
    // The last group fills what is left.
    gbPISCOFINS->setGeometry(12 + 2 * largura, 4, std::max(largura, width() - 16 - 2 * largura), altura);
}

void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::Q_ICMSAfterOpen(TDataSet *d)
{
    // Columns are named by their alias in kIcms; a new rate needs an entry here and one in
    // kLinhasIcms.
    formata(d, {"ALIQUOTA", "ALIQUOTA_REDUCAO", "PERC_ST_INTERNO", "PERC_ST_MVA", "PERC_ST_REDUCAO", "ALIQUOTA_DIFERIMENTO", "ALIQUOTA_DIFERENCIAL",
                "ALIQUOTA_ORIGEM", "ALIQUOTA_ICMS_INTERNO"});
}

void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::Q_IPIAfterOpen(TDataSet *d) { formata(d, {"ALIQUOTA"}); }

void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::Q_PISCOFINSAfterOpen(TDataSet *d) { formata(d, {"ALIQUOTA_PIS", "ALIQUOTA_COFINS", "CREDITO_PRESUMIDO"}); }
