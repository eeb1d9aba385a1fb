/*
 * Prints bank slips for the notes of a load list, either through the export module's per-bank
 * dot-matrix procedures or as laser slips from the slip service. The caller picks the notes query,
 * binds the load list, opens it and only then shows the dialog, because FormShow reads the open
 * query to preselect rows and a bank. Both print paths write the selected notes into
 * NOVRA.CLAUSULA_IN under key 0, and their SQL reads them back through a subselect, so that key
 * must be filled before either print query is opened. Afterwards the notes are reopened, so the
 * grid shows what printing changed. The company, the laser flag and the base date steer which
 * buttons, fields and amounts apply.
 */
#include "billing/U_Nota_Faturada_Boleto.h"

#include "Classes/GBBoleto/ConsultaTituloBoleto.h"
#include "Classes/GBBoleto/U_EdocImpressaoBoleto.h"
#include "billing/U_Faturamento.h"
#include "billing/U_nota_faturada.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "framework/U_PesquisaGlobal.h"
#include "framework/UnidadeTrabalho.h"
#include "layouts/U_ImpressaoBoleto.h"
#include "layouts/U_Nota_Avulsa.h"
#include "module/ExportacaoModulo.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "module/U_NOVRA_Fiscal.h"
#include "vcl/Dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

// Holds the dialog while it is open; the opener's guard and the form's own destructor both set it
// back to null, so it never points to a deleted form.
TF_Nota_Faturada_Detalhe_Impressao *F_Nota_Faturada_Detalhe_Impressao = nullptr;

namespace {

const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");
const QString kErro = QStringLiteral(".:: Erro ::.");
// Must use the same key that notasSelecionadas clears and fills; with another key the print
// queries would find no notes or the wrong ones.
const QString kNotasDaChave0 = QStringLiteral("SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0");

// Builds a CASE over customer alias C. The choice rests on ENDERECO_COBRANCA alone, for every
// column, so street, district and postcode come from the same address and are never mixed. For the
// postcode it gives CASE WHEN C.ENDERECO_COBRANCA IS NOT NULL THEN C.CEP_COBRANCA ELSE C.CEP END.
QString enderecoCobranca(const char *cobranca, const char *principal)
{
    return QStringLiteral("CASE WHEN C.ENDERECO_COBRANCA IS NOT NULL THEN %1 ELSE %2 END").arg(QLatin1String(cobranca), QLatin1String(principal));
}

// The open titles of the load list's notes, one row per note and bank; the customer is the
// title's, or the note's for meat traders' and distribution load lists.
QString sqlNotas(bool marchant)
{
    // Kept in a variable because the same expression is both shown as CEP and joined to the
    // postcode table; if the two differed, the city could belong to another address.
    const QString cep = enderecoCobranca("C.CEP_COBRANCA", "C.CEP");
    // DISTINCT folds a note's instalments with equal bank and situation into one row. The postcode
    // and city are left joins, so a customer with an unknown postcode keeps its row with an empty
    // city. MORA becomes a fraction here: a rate of 2 percent comes out as 0.02. The
    // multi-argument arg() fills all markers in one pass, so %3 can be used twice.
    return QStringLiteral(
               "SELECT /*PRG# 4493*/ DISTINCT T.CODIGO_BANCO, NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA, NS.VALOR_TOTAL, NS.DATA_EMISSAO,\n"
               "       NS.CODIGO_EMPRESA,%1 C.CGC, C.INSCRICAO_ESTADUAL, C.RAZAO_SOCIAL,\n"
               "       %2 ENDERECO, %3 CEP, CI.DESCRICAO CIDADE, CI.UF,\n"
               "       DECODE(T.SITUACAO, 'G', 'Gerado', 'I', 'Impresso', NULL) SITUACAO,\n"
               "       (CASE WHEN C.UTILIZA_MORA_DIARIA = 1 THEN C.PERCENTUAL_MORA_DIARIA ELSE E.PERCENTUAL_MORA_DIARIA END) / 100 MORA,\n"
               "       RO.DISTRIBUIR\n"
               "  FROM NOVRA_FIN.TITULO_RECEBER T\n"
               "  JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
               "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = RT.SEQUENCIAL_PEDIDO\n"
               "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
               "  JOIN NOVRA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA AND E.TIPO = 'CO'\n"
               "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = %4\n"
               "  LEFT JOIN NOVRA_FIN.CEP CE ON CE.CEP = %3\n"
               "  LEFT JOIN NOVRA_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE\n"
               "  LEFT JOIN NOVRA_VEN.ROMANEIO RO ON RO.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO\n"
               " WHERE T.DATA_BAIXA IS NULL AND NS.SEQUENCIAL_ROMANEIO = :romaneio\n"
               " ORDER BY NS.NOTA_SAIDA")
        .arg(marchant ? QStringLiteral(" NS.SEQUENCIAL_CATEGORIA_PEDIDO,") : QString(),
             enderecoCobranca("C.ENDERECO_COBRANCA || ' ' || C.NUMERO_COBRANCA", "C.ENDERECO || ' ' || C.NUMERO"), cep,
             marchant ? QStringLiteral("NS.CODIGO_CLIENTE") : QStringLiteral("T.CODIGO_CLIENTE"));
}

// The slip dataset of the dot-matrix layouts (their contract, column by column); the print
// appends the note condition and the order. A load list's note is reached through the title's
// order, whose species and representative count; a stand-alone invoice through the note the
// title names, with the title's own species and representative.
QString sqlImpressaoBoleto(bool avulsa)
{
    // The stand-alone variant joins no order, so alias P does not exist there and the
    // representative has to come from the title.
    const QString representante = avulsa ? QStringLiteral("titulo_receber.CODIGO_REPRESENTANTE") : QStringLiteral("P.CODIGO_REPRESENTANTE");
    // Both variants must expose the aliases nota_saida and E, since the shared SELECT uses E and
    // the print appends its condition on nota_saida. The inner join with E.TIPO = 'CO' drops
    // titles whose species has another type.
    const QString origem = avulsa
        ? QStringLiteral("  JOIN NOVRA_MAT.NOTA_SAIDA nota_saida ON nota_saida.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA\n"
                         "  JOIN NOVRA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = titulo_receber.ID_ESPECIE_COBRANCA AND E.TIPO = 'CO'\n")
        : QStringLiteral("  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = RT.SEQUENCIAL_PEDIDO\n"
                         "  JOIN NOVRA_MAT.NOTA_SAIDA nota_saida ON nota_saida.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
                         "  JOIN NOVRA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA AND E.TIPO = 'CO'\n");
    // A title with no index, or with index 1, keeps its amount; others are converted at the base
    // date. With VALOR 100 and an index value of 5.20 the slip shows 520, and a missing index
    // value counts as 1, leaving 100.
    const QString valor = QStringLiteral(
        "CASE WHEN titulo_receber.CODIGO_INDICE IS NOT NULL AND titulo_receber.CODIGO_INDICE <> 1\n"
        "            THEN titulo_receber.VALOR * NVL(NOVRA_FIN.VALOR_INDICE(titulo_receber.CODIGO_INDICE, :data_base), 1)\n"
        "            ELSE titulo_receber.VALOR END");
    const QString cep = enderecoCobranca("C.CEP_COBRANCA", "C.CEP");
    // The discount is a percentage of the converted amount: 2.5 on 520 gives ROUND(520 * 2.5 /
    // 100, 2) = 13.00. The text has to end inside the WHERE clause, because the print continues it
    // with "and ..." and an ORDER BY. Binding :banco to 0 makes DECODE compare CODIGO_BANCO with
    // itself, which lets every bank through.
    return QStringLiteral(
               "SELECT /*PRG# 4493*/ DISTINCT :numero_primeiro_boleto NUMERO_PRIMEIRO_BOLETO,\n"
               "       titulo_receber.SEQUENCIAL_TITULO_RECEBER, titulo_receber.DATA_EMISSAO, titulo_receber.NUMERO_TITULO,\n"
               "       titulo_receber.NUMERO_TITULO_BANCO,\n"
               "       CASE WHEN E.IMPRESSAO_VENCIMENTO_FAT = 'O' THEN titulo_receber.DATA_VENCIMENTO_ORIGINAL\n"
               "            ELSE titulo_receber.DATA_VENCIMENTO END DATA_VENCIMENTO,\n"
               "       %1 VALOR,\n"
               "       ROUND(%1 * NVL(titulo_receber.DESCONTO, 0) / 100, 2) VALOR_DESCONTO,\n"
               "       titulo_receber.DATA_DESCONTO, titulo_receber.MORA_DIARIA,\n"
               "       EM.CODIGO_EMPRESA, EM.CGC CNPJ, EM.RAZAO_SOCIAL NOME_EMPRESA,\n"
               "       C.RAZAO_SOCIAL, NOVRA.FORMATA_CNPJ(C.CGC) CNPJ_CLIENTE,\n"
               "       C.ENDERECO || ' ' || C.NUMERO || ' - ' || C.BAIRRO ENDERECO_BAIRRO_CLIENTE,\n"
               "       'CEP: ' || C.CEP_COBRANCA || ' - ' || C.CIDADE_COBRANCA CEP_CIDADE_CLIENTE,\n"
               "       %2 ENDERECO, %3 BAIRRO, %4 CEP,\n"
               "       C.RAZAO_SOCIAL || ', ' || NOVRA.FORMATA_CNPJ(C.CGC) NOME_CGC_CLIENTE,\n"
               "       C.CODIGO_CLIENTE || '/' || %5 CODIGO_CLIENTE_REPRESENTANTE,\n"
               "       CI.UF, %5 CODIGO_REPRESENTANTE, C.CODIGO_CLIENTE, CI.DESCRICAO CIDADE,\n"
               "       E.VALOR_MINIMO VALOR_MINIMO_BOLETO, E.TAXA_ADICIONAL, ' ' INSTRUCAO, ' ' OBSERVACAO_ESPECIE,\n"
               "       (CASE WHEN C.UTILIZA_MORA_DIARIA = 1 THEN C.PERCENTUAL_MORA_DIARIA ELSE E.PERCENTUAL_MORA_DIARIA END) / 100 MORA\n"
               "  FROM NOVRA_FIN.TITULO_RECEBER titulo_receber\n"
               "  JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_TITULO_RECEBER = titulo_receber.SEQUENCIAL_TITULO_RECEBER\n"
               "%6"
               "  JOIN NOVRA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = titulo_receber.CODIGO_EMPRESA\n"
               "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = titulo_receber.CODIGO_CLIENTE\n"
               "  LEFT JOIN NOVRA_FIN.CEP CE ON CE.CEP = %4\n"
               "  LEFT JOIN NOVRA_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE\n"
               " WHERE titulo_receber.DATA_BAIXA IS NULL\n"
               "   AND titulo_receber.CODIGO_BANCO = DECODE(:banco, 0, titulo_receber.CODIGO_BANCO, :banco)\n")
        .arg(valor, enderecoCobranca("C.ENDERECO_COBRANCA || ' ' || C.NUMERO_COBRANCA", "C.ENDERECO || ' ' || C.NUMERO"),
             enderecoCobranca("C.BAIRRO_COBRANCA", "C.BAIRRO"), cep, representante, origem);
}

// The slip service engine, with the outside slip component's print of the current title at hand.
class ServicoLaser : public TF_eDocImpressaoBoleto {
public:
    using TF_eDocImpressaoBoleto::TF_eDocImpressaoBoleto;
    // Public wrapper that lets the dialog call the inherited print through a cast to this class.
    void ImprimeComponente() { ImprimeBoletoCobreBemX(); }
};

}  // namespace

// Builds the toolbar, queries, printer, slip service and filter fields in code. Nothing is opened
// here; the queries wait for the caller and FormShow.
TF_Nota_Faturada_Detalhe_Impressao::TF_Nota_Faturada_Detalhe_Impressao(QWidget *owner) : TFilter(owner)
{
    setObjectName(QStringLiteral("F_Nota_Faturada_Detalhe_Impressao"));
    SetCaption(QStringLiteral("Detalhe Nota Faturada"));
    // The base filter's OK and Cancel give way to the dialog's own print and exit buttons.
    B_OK->hide();
    B_Cancela->hide();
    b_imprime = ToolBar1->AddButton(QStringLiteral("b_imprime"), QStringLiteral("&Imprimir"));
    B_ImpressaoLaser = ToolBar1->AddButton(QStringLiteral("B_ImpressaoLaser"), QStringLiteral("Impressão a &Laser"));
    B_ImpressaoLaser->setVisible(false);
    b_Sair = ToolBar1->AddButton(QStringLiteral("b_Sair"), QStringLiteral("&Sair"));
    b_imprime->OnClick = [this](QObject *s) { b_imprimeClick(s); };
    B_ImpressaoLaser->OnClick = [this](QObject *s) { B_ImpressaoLaserClick(s); };
    b_Sair->OnClick = [this](QObject *) { Close(); };

    // Q_Nota is the only notes query bound to the grid. Q_NotaMarchant just carries the
    // alternative SQL, which the opener copies into Q_Nota.
    Q_Nota = NovaQuery(this, QStringLiteral("Q_Nota"), sqlNotas(false));
    Q_NotaMarchant = NovaQuery(this, QStringLiteral("Q_NotaMarchant"), sqlNotas(true));
    // Returns one row when an index other than 1 is involved and none otherwise. Mode 'F' looks at
    // the price tables of the load list's orders, mode 'A' at the titles of a single note; a null
    // index counts as 1.
    Q_Indice = NovaQuery(this, QStringLiteral("Q_Indice"),
                         QStringLiteral("SELECT /*PRG# 4493*/ 1 EXISTE FROM DUAL\n"
                                        " WHERE (:nota = 'F' AND EXISTS (SELECT 1 FROM NOVRA_VEN.PEDIDO P\n"
                                        "          JOIN NOVRA_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO\n"
                                        "         WHERE P.SEQUENCIAL_ROMANEIO = :sequencial_romaneio AND NVL(TP.CODIGO_INDICE, 1) <> 1))\n"
                                        "    OR (:nota = 'A' AND EXISTS (SELECT 1 FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
                                        "          JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER\n"
                                        "         WHERE RT.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida AND NVL(T.CODIGO_INDICE, 1) <> 1))"));
    // This query is the one executed for dot-matrix printing, whichever variant applies; the
    // stand-alone one below only supplies its text to FormCreate.
    Q_Impressao_Boleto = NovaQuery(this, QStringLiteral("Q_Impressao_Boleto"), sqlImpressaoBoleto(false));
    Q_Impressao_Boleto_Avulsa = NovaQuery(this, QStringLiteral("Q_Impressao_Boleto_Avulsa"), sqlImpressaoBoleto(true));
    // Finds the newest title with an 11-character bank number, by title sequence and not by the
    // number itself. As an aggregate it returns one row even when no title matches, with a null in
    // it.
    Q_SequenciaBoleto = NovaQuery(this, QStringLiteral("Q_SequenciaBoleto"),
                                  QStringLiteral("SELECT /*PRG# 4493*/ MAX(SEQUENCIAL_TITULO_RECEBER) SEQUENCIAL FROM NOVRA_FIN.TITULO_RECEBER\n"
                                                 " WHERE LENGTH(NUMERO_TITULO_BANCO) = 11"));
    DS_Nota = new TDataSource(this);
    DS_Nota->SetDataSet(Q_Nota);

    RDprint = new TRDprint(this);
    RDprint->setObjectName(QStringLiteral("RDprint"));
    // At six lines per inch, 24 lines make a form 4 inches tall.
    RDprint->TamanhoQteLinhas = 24;
    RDprint->TamanhoQteColunas = 82;
    RDprint->TamanhoQteLPP = TLpp::Seis;
    RDprint->FonteTamanhoPadrao = TFonteTamanho::S12cpp;
    RDprint->UsaGerenciadorImpr = true;
    RDprint->TitulodoRelatorio = QStringLiteral("Boletos");
    // Must stay a ServicoLaser: the laser print casts this pointer back to that class without a
    // check.
    Servico = new ServicoLaser(this);
    // The service is itself a form but is used here only as an engine, so it stays invisible.
    Servico->hide();

    auto *corpo = new QVBoxLayout(Panel_Client);
    auto *filtro = new QFormLayout;
    auto *linhaBanco = new QHBoxLayout;
    CurrencyEdit1 = new TNumEdit(Panel_Client);
    CurrencyEdit1->setObjectName(QStringLiteral("CurrencyEdit1"));
    CurrencyEdit1->SetDecimals(0);
    CurrencyEdit1->ShowSeparator = false;
    b_banco = new TSpeedButton(Panel_Client);
    b_banco->setObjectName(QStringLiteral("b_banco"));
    b_banco->setText(QStringLiteral("..."));
    b_banco->setToolTip(QStringLiteral("Pesquisa Bancos"));
    Label5 = new TLabel(Panel_Client, QStringLiteral("<Todos>"));
    linhaBanco->addWidget(CurrencyEdit1);
    linhaBanco->addWidget(b_banco);
    linhaBanco->addWidget(Label5, 1);
    filtro->addRow(QStringLiteral("Banco"), linhaBanco);
    AdrockDateTimeEdit1 = new TDateTimePicker(Panel_Client);
    AdrockDateTimeEdit1->setObjectName(QStringLiteral("AdrockDateTimeEdit1"));
    AdrockDateTimeEdit1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    filtro->addRow(QStringLiteral("Data Base"), AdrockDateTimeEdit1);
    boleto_1 = new TNumEdit(Panel_Client);
    boleto_1->setObjectName(QStringLiteral("boleto_1"));
    boleto_1->SetDecimals(0);
    boleto_1->ShowSeparator = false;
    boleto_2 = new TNumEdit(Panel_Client);
    boleto_2->setObjectName(QStringLiteral("boleto_2"));
    boleto_2->SetDecimals(0);
    boleto_2->ShowSeparator = false;
    filtro->addRow(QStringLiteral("Nro. 1º Boleto"), boleto_1);
    filtro->addRow(QStringLiteral("Confirme Nro. 1º Boleto"), boleto_2);
    corpo->addLayout(filtro);
    CheckBox1 = new TCheckBox(Panel_Client, QStringLiteral("Selecionar Todos"));
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    corpo->addWidget(CheckBox1);
    DBGrid1 = new TDBGrid(Panel_Client);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DS_Nota);
    DBGrid1->SetMultiSelect(true);
    // The grid is only for picking rows; the multiple selection set above is what both print
    // buttons read.
    DBGrid1->SetReadOnly(true);
    DBGrid1->AddColumn(QStringLiteral("CODIGO_BANCO"), QStringLiteral("Banco"), 50);
    DBGrid1->AddColumn(QStringLiteral("NOTA_SAIDA"), QStringLiteral("Nota Fiscal"), 80);
    DBGrid1->AddColumn(QStringLiteral("DATA_EMISSAO"), QStringLiteral("Data Emissão"), 80);
    DBGrid1->AddColumn(QStringLiteral("VALOR_TOTAL"), QStringLiteral("Valor Total"), 90);
    DBGrid1->AddColumn(QStringLiteral("CGC"), QStringLiteral("CNPJ"), 120);
    DBGrid1->AddColumn(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Razão Social"), 220);
    DBGrid1->AddColumn(QStringLiteral("SITUACAO"), QStringLiteral("Situação Título"), 90);
    corpo->addWidget(DBGrid1, 1);

    CurrencyEdit1->OnExit = [this](QObject *s) { CurrencyEdit1Exit(s); };
    CurrencyEdit1->OnKeyDown = [this](QObject *s, int &key, Qt::KeyboardModifiers) {
        // F3 opens the bank search; the key is zeroed so that it is not processed further.
        if (key == VK_F3) {
            key = 0;
            b_bancoClick(s);
        }
    };
    b_banco->OnClick = [this](QObject *s) { b_bancoClick(s); };
    CheckBox1->OnClick = [this](QObject *s) { CheckBox1Click(s); };
    resize(760, 460);
}

TF_Nota_Faturada_Detalhe_Impressao::~TF_Nota_Faturada_Detalhe_Impressao()
{
    if (F_Nota_Faturada_Detalhe_Impressao == this)
        F_Nota_Faturada_Detalhe_Impressao = nullptr;
}

// Fixes the base SQL texts once. Each print starts again from them, so conditions added for one
// selection do not pile up on the next. Empresa is reset to 0, meaning the current company, so a
// caller has to assign it after the form is created.
void TF_Nota_Faturada_Detalhe_Impressao::FormCreate()
{
    TFilter::FormCreate();
    Empresa = 0;
    // An open stand-alone invoice screen is what selects the variant that reaches the note through
    // the title.
    sql_impressao_boleto = (F_Nota_Avulsa ? Q_Impressao_Boleto_Avulsa : Q_Impressao_Boleto)->SQL.Text();
    sql_boleto_laser = SqlImpressaoBoletoLaser();
}

void TF_Nota_Faturada_Detalhe_Impressao::B_CancelaClick(QObject *) { Close(); }

// Loads the billing settings, sets the buttons by company, preselects all notes with the first
// one's bank, and suggests the next slip number when laser printing is off.
void TF_Nota_Faturada_Detalhe_Impressao::FormShow()
{
    TFilter::FormShow();
    auto m = NovaConsulta(QStringLiteral("SELECT /*PRG# 4493*/ calculo_faturamento FROM novra.config_novra"));
    m->Open();
    Metodo_Faturamento = m->IsEmpty() ? QString() : m->Fields(0)->AsString();
    Calculo_Mora = ValorConfiguracao(QStringLiteral("calculo_mora")).toString();
    Calculo_Multa = ValorConfiguracao(QStringLiteral("calculo_multa")).toString();
    // 0 means that the caller named no company, so the current one is used.
    const double empresa = Empresa == 0 ? EmpresaAtual().toDouble() : Empresa;
    auto p = NovaConsulta(QStringLiteral("SELECT NVL(IMPRIME_BOLETO_LASER, 0) IMPRIME_BOLETO_LASER FROM NOVRA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :empresa"));
    p->ParamByName(QStringLiteral("empresa"))->SetAsFloat(empresa);
    p->Open();
    // A company without a parameter row counts as not using laser slips.
    imprimeLaser = p->IsEmpty() ? 0 : p->Fields(0)->AsInteger();
    // The two print buttons exclude each other: with the flag at 1 only the laser one can be used,
    // otherwise only the dot-matrix one.
    B_ImpressaoLaser->setVisible(imprimeLaser == 1);
    b_imprime->setEnabled(imprimeLaser != 1);
    RamoAtividade = RamoAtividadeEmpresa(empresa).toUpper();
    // The opener normally has the query open by now; if it is closed, the grid and bank stay as
    // they are.
    if (Q_Nota->Active()) {
        if (TField *v = Q_Nota->FindField(QStringLiteral("VALOR_TOTAL")))
            v->DisplayFormat = QStringLiteral("###,###,##0.00");
        Q_Nota->First();
        DBGrid1->selectAll();
        // The bank of the first note is the default filter; an empty list gives 0, which stands
        // for all banks.
        CurrencyEdit1->SetValue(Q_Nota->IsEmpty() ? 0 : Q_Nota->FieldByName(QStringLiteral("CODIGO_BANCO"))->AsFloat());
    }
    // Setting the value in code does not leave the field, so the bank name is refreshed by calling
    // the exit handler directly.
    CurrencyEdit1Exit(CurrencyEdit1);
    auto desliga = [](TNumEdit *e, bool ligado) {
        e->setEnabled(ligado);
        e->setStyleSheet(ligado ? QString() : QStringLiteral("background-color: #f0f0f0"));
    };
    boleto_1->SetValue(0);
    boleto_2->SetValue(0);
    desliga(boleto_1, false);
    desliga(boleto_2, false);
    // Typed slip numbers matter only to the dot-matrix print. With laser slips the service
    // generates the number, so both fields stay disabled at 0.
    if (imprimeLaser == 0) {
        Q_SequenciaBoleto->Close();
        Q_SequenciaBoleto->Open();
        const QVariant ultimo = Q_SequenciaBoleto->Fields(0)->Value();
        if (!ultimo.isNull()) {
            // The bank number is text, and adding 1 makes the database convert it: '00000012345'
            // yields 12346. The leading zeros are lost in the field.
            auto n = NovaConsulta(QStringLiteral("SELECT /*PRG# 4493*/ NUMERO_TITULO_BANCO + 1 PROXIMO FROM NOVRA_FIN.TITULO_RECEBER\n"
                                                 " WHERE SEQUENCIAL_TITULO_RECEBER = :sequencial"));
            n->ParamByName(QStringLiteral("sequencial"))->SetValue(ultimo);
            n->Open();
            if (!n->IsEmpty()) {
                desliga(boleto_1, true);
                desliga(boleto_2, true);
                // Both fields get the suggestion, so the confirmation check passes unless the user
                // changes just one of them.
                boleto_1->SetValue(n->Fields(0)->AsFloat());
                boleto_2->SetValue(n->Fields(0)->AsFloat());
            }
        }
        // Without a suggestion the first number is typed.
        if (!boleto_1->isEnabled()) {
            desliga(boleto_1, true);
            desliga(boleto_2, true);
        }
    }
    SetActiveControl(CurrencyEdit1);
}

// Shows the bank's name beside its code. Code 0 means all banks and skips the lookup; an unknown
// code leaves the label empty.
void TF_Nota_Faturada_Detalhe_Impressao::CurrencyEdit1Exit(QObject *)
{
    const double codigo = CurrencyEdit1->Value();
    if (codigo == 0) {
        Label5->SetCaption(QStringLiteral("<Todos>"));
        return;
    }
    const QVariant nome = BuscaValor(QStringLiteral("NOVRA_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"), QString(), codigo);
    Label5->SetCaption(nome.isNull() ? QString() : nome.toString());
}

void TF_Nota_Faturada_Detalhe_Impressao::b_bancoClick(QObject *)
{
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL.SetText(QStringLiteral("SELECT CODIGO_BANCO \"Código\", NOME \"Nome\" FROM NOVRA_FIN.BANCO\n"
                                                        " WHERE UPPER(NOME) LIKE :wordsearch ORDER BY NOME"));
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    // A cancelled search gives an invalid or null value, and the bank already chosen is then kept.
    const QVariant v = F_PesquisaGlobal->Open();
    if (v.isValid() && !v.isNull()) {
        CurrencyEdit1->SetValue(v.toDouble());
        CurrencyEdit1Exit(CurrencyEdit1);
    }
}

void TF_Nota_Faturada_Detalhe_Impressao::CheckBox1Click(QObject *)
{
    if (!Q_Nota->Active())
        return;
    Q_Nota->First();
    DBGrid1->selectAll();
}

// Copies the selected notes into the key 0 list that the print queries read. Returns false when
// nothing is selected, with the list already emptied, so an earlier selection cannot be printed by
// mistake.
bool TF_Nota_Faturada_Detalhe_Impressao::notasSelecionadas()
{
    LimpaClausulaIn(0);
    const std::vector<TBookmark> selecao = DBGrid1->SelectedRows();
    if (selecao.empty())
        return false;
    // Reading the selected rows means moving the query's cursor. The position is saved and the
    // controls are switched off, so the grid neither flickers nor ends on another row.
    const TBookmark atual = Q_Nota->GetBookmark();
    Q_Nota->DisableControls();
    // One note may fill several rows, for example when its titles are at two banks. Selecting both
    // rows must still insert the note once.
    QList<QVariant> ja;
    for (TBookmark b : selecao) {
        Q_Nota->GotoBookmark(b);
        const QVariant chave = Q_Nota->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value();
        if (!ja.contains(chave)) {
            InsereClausulaIn(0, chave);
            ja << chave;
        }
    }
    Q_Nota->GotoBookmark(atual);
    Q_Nota->EnableControls();
    return true;
}

// Closing and opening runs the query again with the same load list, which brings in the titles'
// new situation. The amount format is applied again, as in FormShow.
void TF_Nota_Faturada_Detalhe_Impressao::reabreNotas()
{
    Q_Nota->Close();
    Q_Nota->Open();
    if (TField *v = Q_Nota->FindField(QStringLiteral("VALOR_TOTAL")))
        v->DisplayFormat = QStringLiteral("###,###,##0.00");
}

// Checks the typed numbers and the selection, completes the SQL and hands the query and printer to
// the bank's procedure. Abort raises a silent exception, so each failed check leaves the method at
// once.
void TF_Nota_Faturada_Detalhe_Impressao::b_imprimeClick(QObject *)
{
    LimpaClausulaIn(0);
    if (boleto_1->Value() == 0) {
        MessageBox(QStringLiteral("Digite o número do primeiro boleto!"), kErro, MB_OK | MB_ICONERROR);
        SetActiveControl(boleto_1);
        Abort();
    }
    // The number is typed twice as a guard against typing errors. On a mismatch both fields are
    // cleared, so neither value is taken as the right one.
    if (boleto_1->Value() != boleto_2->Value()) {
        MessageBox(QStringLiteral("Número do boleto não confere! Digite novamente!"), kAdvertencia, MB_OK | MB_ICONWARNING);
        boleto_1->clear();
        boleto_2->clear();
        SetActiveControl(boleto_1);
        Abort();
    }
    // The format pads to 11 digits, so short numbers pass: 12345 becomes "00000012345", size 11. A
    // number such as 123456789012 keeps its 12 digits and is refused.
    if ((RamoAtividade == QLatin1String("FRIG") || RamoAtividade == QLatin1String("SOAP")) &&
        FormatFloat(QStringLiteral("00000000000"), boleto_1->Value()).size() != 11) {
        MessageBox(QStringLiteral("Número de Boleto inválido!"), kErro, MB_OK | MB_ICONERROR);
        Abort();
    }
    // With nothing selected there is nothing to print.
    if (!notasSelecionadas()) {
        MessageBox(QStringLiteral("Selecione alguma Nota para poder imprimir o boleto!!!"), kAdvertencia, MB_OK | MB_ICONWARNING);
        Abort();
    }
    // The layout is the one of the bank chosen; "every bank" takes the bank of the first selected note.
    banco = CurrencyEdit1->Value();
    if (banco == 0) {
        // The rows are taken in the query's order, so the first one does not depend on the order
        // in which the user clicked them. front() is valid because notasSelecionadas has already
        // ruled out an empty selection.
        const std::vector<TBookmark> selecao = TF_Nota_Faturada::SelecaoNaOrdem(DBGrid1, Q_Nota);
        const TBookmark atual = Q_Nota->GetBookmark();
        Q_Nota->GotoBookmark(selecao.front());
        banco = Q_Nota->FieldByName(QStringLiteral("CODIGO_BANCO"))->AsFloat();
        Q_Nota->GotoBookmark(atual);
    }
    Q_Impressao_Boleto->Close();
    // The SQL text has to be set before the parameters, since they belong to the new text.
    Q_Impressao_Boleto->SQL.SetText(sql_impressao_boleto + QStringLiteral("and nota_saida.sequencial_nota_saida in ( ") + kNotasDaChave0 +
                                    QStringLiteral(") ") + QStringLiteral(" order by titulo_receber.numero_titulo "));
    Q_Impressao_Boleto->ParamByName(QStringLiteral("numero_primeiro_boleto"))->SetAsFloat(boleto_1->Value());
    // Binds the field and not the resolved bank. With 0 typed and the first note at bank 237, the
    // layout is that of 237 while titles of the other banks are still included.
    Q_Impressao_Boleto->ParamByName(QStringLiteral("banco"))->SetAsFloat(CurrencyEdit1->Value());
    Q_Impressao_Boleto->ParamByName(QStringLiteral("data_base"))->SetAsDate(AdrockDateTimeEdit1->Date());
    // Only a failure to load the module is turned into a message; any other exception leaves the
    // method, and the notes are then not reopened.
    try {
        const QVariant nome = BuscaValor(QStringLiteral("NOVRA_FIN.BANCO"), QStringLiteral("PROCEDURE_IMPRIME_BOLETO"),
                                         QStringLiteral("CODIGO_BANCO"), QString(), banco);
        TWaitCursor espera;
        // The query is passed with its SQL and parameters set but is not opened here.
        ChamaExportacaoBoleto(nome.isNull() ? QString() : nome.toString(), &Q_Impressao_Boleto, &RDprint);
    } catch (const ErroCarregandoDll &) {
        MessageBox(QStringLiteral("Não foi possível executar a impressão de boletos do banco"), QStringLiteral("Erro na impressão"),
                   MB_OK | MB_ICONWARNING);
    }
    reabreNotas();
}

// Prints one laser slip per open title of the selected notes at the chosen bank. All notes are
// checked before the first number is generated, so a refused note stops the run before anything is
// numbered or printed.
void TF_Nota_Faturada_Detalhe_Impressao::B_ImpressaoLaserClick(QObject *)
{
    // Unlike the dot-matrix print, this one needs a definite bank.
    if (CurrencyEdit1->Value() == 0) {
        MessageBox(QStringLiteral("Não é possível imprimir os boletos para o banco 000!!!"), kErro, MB_OK | MB_ICONERROR);
        Abort();
    }
    if (!notasSelecionadas()) {
        MessageBox(QStringLiteral("Selecione alguma Nota para poder imprimir o boleto!!!"), kAdvertencia, MB_OK | MB_ICONWARNING);
        Abort();
    }
    // The query belongs to the slip service, and its base text is completed afresh on each run.
    TQuery *q = Servico->Q_Impressao_Boleto_Laser;
    q->Close();
    q->SQL.SetText(sql_boleto_laser + QStringLiteral(" WHERE X.SEQUENCIAL_NOTA_SAIDA IN ( ") + kNotasDaChave0 +
                   QStringLiteral(") AND X.CODIGO_BANCO = DECODE(:BANCO, 0, X.CODIGO_BANCO, :BANCO) ORDER BY X.NOTA_SAIDA, X.SEQUENCIAL_TITULO_RECEBER "));
    q->ParamByName(QStringLiteral("BANCO"))->SetAsFloat(CurrencyEdit1->Value());
    q->ParamByName(QStringLiteral("DATA_BASE"))->SetAsDate(AdrockDateTimeEdit1->Date());
    q->ParamByName(QStringLiteral("OPCAO_VALOR"))->SetAsInteger(0);
    // Reopens the notes on every way out from here on: normal end, early return, Abort or an
    // exception halfway through the titles.
    struct Reabre {
        TF_Nota_Faturada_Detalhe_Impressao *f;
        ~Reabre() { f->reabreNotas(); }
    } reabre{this};
    TWaitCursor espera;
    q->Open();
    if (q->IsEmpty()) {
        MessageBox(QStringLiteral("Não há boletos a serem impressos para este banco!"), kErro, MB_OK | MB_ICONERROR);
        Abort();
    }
    // Tested on the first row only, before any number is generated.
    if (q->FieldByName(QStringLiteral("CONTA_CORRENTE_DEFAULT"))->IsNull()) {
        MessageBox(QStringLiteral("Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!"), kErro, MB_OK | MB_ICONERROR);
        Abort();
    }
    TPreencheTituloBoleto &fill = Servico->Preenchimento;
    fill.AbrirParametros(q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    // Every note of the selection is checked (homologated slip configuration, transmitted NF-e).
    {
        // A note with several titles appears in several rows but is checked once. The loop goes on
        // after a refusal, so every note gets its check, and a single refusal cancels the whole
        // print.
        QList<double> notas;
        bool liberado = true;
        for (q->First(); !q->Eof(); q->Next()) {
            const double nota = q->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat();
            if (notas.contains(nota))
                continue;
            notas << nota;
            if (!VerificaImpressaoBoletosNota(nota))
                liberado = false;
        }
        if (!liberado)
            return;
    }
    fill.Metodo_Faturamento = Metodo_Faturamento;
    fill.Calculo_Mora = Calculo_Mora;
    fill.OpcaoValor = 0;
    for (q->First(); !q->Eof(); q->Next()) {
        const QVariant local = q->FieldByName(QStringLiteral("EMPRESA_LOCAL"))->Value();
        // Repeated for each title because the rows may belong to different companies.
        fill.AbrirParametros(q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
        fill.Q_DadosCedente->Close();
        // The issuer on the slip is the title's local company when it has one, otherwise the
        // title's own company.
        fill.Q_DadosCedente->ParamByName(QStringLiteral("EMPRESA"))->SetValue(local.isNull() ? q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value() : local);
        fill.Q_DadosCedente->Open();
        Servico->Seq_Titulo = q->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsFloat();
        Servico->Codigo_Banco = q->FieldByName(QStringLiteral("CODIGO_BANCO"))->AsString();
        Servico->Banco_Correspondente = q->FieldByName(QStringLiteral("BANCO_CORRESPONDENTE"))->Value();
        Servico->conta_correspondente = q->FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"))->Value();
        const QVariant contaPadrao = q->FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"))->Value();
        // The second argument is 0 when there is no correspondent account.
        fill.AbrirAgenciaBoleto(contaPadrao, Servico->conta_correspondente.isNull() ? QVariant(0) : Servico->conta_correspondente);
        // The number is the database's, committed before the slip prints.
        {
            // The unit of work covers only the number, so a later print failure does not undo it:
            // the title keeps its number, and so do the titles already handled.
            UnidadeTrabalho unidade(q->database(), QStringLiteral("nosso_numero_laser"));
            Servico->NumeroBoletoTitulo = Servico->GeraNossoNumeroBoleto();
            unidade.confirma();
        }
        // With a correspondent bank, the bank and account for the number range are the
        // correspondent's; otherwise they are the title's bank and its default account.
        // AcabouFaixaNN needs this pair set first.
        if (!Servico->Banco_Correspondente.isNull()) {
            Servico->banco_NN = Servico->Banco_Correspondente;
            Servico->sequencial_conta = Servico->conta_correspondente;
        } else {
            Servico->banco_NN = Servico->Codigo_Banco;
            Servico->sequencial_conta = contaPadrao;
        }
        TF_Faturamento::AcabouFaixaNN(Servico->banco_NN, Servico->sequencial_conta);
        // Titles flagged for the outside component are printed by it and skip the PDF path below.
        if (q->FieldByName(QStringLiteral("UTILIZA_COBREBEMX"))->AsInteger() == 1) {
            // For bank 104 the component gets the number without its first character, so
            // "14000123" is passed as "4000123". The cut comes after the commit and affects only
            // the value in memory.
            if (Servico->Codigo_Banco == QLatin1String("104"))
                Servico->NumeroBoletoTitulo.remove(0, 1);
            static_cast<ServicoLaser *>(Servico)->ImprimeComponente();
            continue;
        }
        // Each slip starts from the engine's defaults, so nothing of the previous title remains.
        TgbTitulo titulo;
        // The filler takes bank and number from its own fields, so they must be copied from the
        // service before each PreencheTituloBoleto call.
        fill.Codigo_Banco = Servico->Codigo_Banco;
        fill.NumeroBoletoTitulo = Servico->NumeroBoletoTitulo;
        fill.Banco_Correspondente = Servico->Banco_Correspondente;
        fill.PreencheTituloBoleto(q, titulo);
        QStringList instrucoes;
        const QString pdf = titulo.GerarPDF(QStringLiteral("X"), QStringLiteral("A"), instrucoes);
        // A failed print throws, which ends the loop: the remaining titles are neither numbered
        // nor printed.
        if (!ImprimeArquivo(pdf))
            throw Exception(QStringLiteral("Não foi possível imprimir o boleto \"%1\".").arg(pdf));
    }
}

// Opens the slip dialog for the load list of the current note. It does nothing when no note is
// listed.
void TF_Nota_Faturada::b_imprime_boletoClick(QObject *)
{
    if (!Q_Nota_Fiscal->Active() || Q_Nota_Fiscal->IsEmpty())
        return;
    F_Nota_Faturada_Detalhe_Impressao = CreateForm<TF_Nota_Faturada_Detalhe_Impressao>(this);
    // Deletes the dialog and clears the global pointer however the method ends, including when a
    // query fails before the dialog is shown.
    struct Libera {
        ~Libera()
        {
            delete F_Nota_Faturada_Detalhe_Impressao;
            F_Nota_Faturada_Detalhe_Impressao = nullptr;
        }
    } libera;
    TF_Nota_Faturada_Detalhe_Impressao *f = F_Nota_Faturada_Detalhe_Impressao;
    // Assigned after creation because FormCreate resets it, and before ShowModal because FormShow
    // reads it.
    f->Empresa = Q_Nota_Fiscal->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    f->Q_Nota->Close();
    // Only the SQL text is swapped, so the grid stays bound to Q_Nota. This has to come before the
    // load list parameter is set.
    if (romaneioDeMarchant())
        f->Q_Nota->SQL.SetText(f->Q_NotaMarchant->SQL.Text());
    const double romaneio = Q_Nota_Fiscal->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat();
    f->Q_Nota->ParamByName(QStringLiteral("romaneio"))->SetAsFloat(romaneio);
    f->Q_Nota->Open();
    f->Q_Indice->Close();
    f->Q_Indice->ParamByName(QStringLiteral("sequencial_romaneio"))->SetAsFloat(romaneio);
    f->Q_Indice->ParamByName(QStringLiteral("nota"))->SetAsString(QStringLiteral("F"));
    // Mode 'F' does not use the note branch, but its parameter still needs a value; 0 fills it.
    f->Q_Indice->ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(0);
    f->Q_Indice->Open();
    const bool indice = !f->Q_Indice->IsEmpty();
    // The base date changes amounts only where an index applies, so it can be edited only then;
    // otherwise it stays at the server's date.
    f->AdrockDateTimeEdit1->setEnabled(indice);
    f->AdrockDateTimeEdit1->SetDate(DataHoraServidor().date());
    f->ShowModal();
}
