// Tribute payment codes, the GPS codes and document types of Unibanco, the Citibank branches and
// the field defaults of the favoured party, the HSBC purpose and the old Bradesco DOC kind.
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade_Tributos.h"

#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QHBoxLayout>
#include <QKeyEvent>

namespace modalidade {

// Builds the GPS table on the first call and hands out a reference to the same static list
// afterwards, so callers may keep pointers into it. Each row holds the numeric code, its
// description and the document type as text; rows are grouped by that type, though SqlTipoDocUnb
// sorts again.
const QList<TCodigoGps> &CodigosGps()
{
    // Descriptions are pasted between single quotes by SqlTipoDocUnb, so a new text must not
    // contain an apostrophe, which would end the SQL literal early. Accented letters need the file
    // to stay UTF-8, because the texts are read with fromUtf8.
    static const QList<TCodigoGps> codigos = {
        {1201, "GRC Contribuinte Individual - DEBCAD (Preenchimento exclusivo pelo INSS)", "1"},
        {3204, "Parcelamento de Débito - DEBCAD (Preenchimento exclusivo pelo INSS)", "1"},
        {4006, "Pagamento de Débito - DEBCAD (Preenchimento exclusivo pelo INSS)", "1"},
        {6440, "Pagamento de Dívida Ativa Parcelamento - DEBCAD (Preenchimento exclusivo pelo INSS)", "1"},
        {6009, "Pagamento de Dívida Ativa Débito - Referência (Preenchimento exclusivo pelo INSS)", "2"},
        {6106, "Pagamento de Dívida Ativa Parcelamento - Referência (Preenchimento exclusivo pelo INSS)", "2"},
        {6203, "Pagamento de Dívida Ativa Acordo Judicial - Referência (Preenchimento exclusivo pelo INSS)", "2"},
        {6300, "Pagamento de Dívida Ativa Débito Ajuizado - Referência (Preenchimento exclusivo pelo INSS)", "2"},
        {8001, "Pagamento de Parcelamento Administrativo - Referência (Preenchimento exclusivo pelo INSS)", "2"},
        {8109, "Pagamento de Parcelamento Administrativo Lei 10.684/03 - Referência (Preenchimento exclusivo pelo INSS)", "2"},
        {8133, "Pagamento de Parcelamento Administrativo Órgão Público - Referência (Preenchimento exclusivo pelo INSS)", "2"},
        {8141, "Pagamento de Parcelamento Administrativo Municípios - Referência (Preenchimento exclusivo pelo INSS)", "2"},
        {8150, "Pagamento de Parcelamento Administrativo Clubes de Futebol - Referência (Preenchimento exclusivo pelo INSS)", "2"},
        {8168, "Pagamento de Parcelamento Administrativo Pessoa Física - Referência (Preenchimento exclusivo pelo INSS)", "2"},
        {8176, "Pagamento de Parcelamento Administrativo Simples - Referência (Preenchimento exclusivo pelo INSS)", "2"},
        {8206, "Pagamento de Parcelamento Administrativo Entidades Filantrópicas - Referência (Preenchimento exclusivo pelo INSS)", "2"},
        {8257, "Pagamento de Parcelamento Administrativo Reparcelamento - Referência (Preenchimento exclusivo pelo INSS)", "2"},
        {2003, "Simples CNPJ", "3"},
        {2011, "Simples Reclamatória Trabalhista CNPJ", "3"},
        {2020, "Simples Cooperativa de Trabalho CNPJ", "3"},
        {2100, "Empresas em Geral CNPJ", "3"},
        {2119, "Empresas em Geral Reclamatória Trabalhista CNPJ", "3"},
        {2305, "Entidades Filantrópicas com Isenção Total ou Parcial CNPJ", "3"},
        {2402, "Órgãos do Poder Público CNPJ", "3"},
        {2437, "Órgãos do Poder Público Reclamatória Trabalhista CNPJ", "3"},
        {2445, "Órgãos do Poder Público Cooperativa de Trabalho CNPJ", "3"},
        {2500, "Receita de Espetáculo Desportivo CNPJ", "3"},
        {2607, "Recolhimento sobre a Comercialização de Produto Rural CNPJ", "3"},
        {2615, "Recolhimento sobre a Comercialização de Produto Rural Pessoa Física CNPJ", "3"},
        {2631, "Contribuição retida sobre a NF/Fatura da Empresa Prestadora de Serviço CNPJ", "3"},
        {2640, "Contribuição retida sobre a NF/Fatura da Prestadora de Serviço Órgão Público CNPJ", "3"},
        {2909, "Reclamatória Trabalhista Entidades Filantrópicas CNPJ", "3"},
        {2917, "Reclamatória Trabalhista Empresas em Geral Retenção CNPJ", "3"},
        {3000, "Recolhimento de Ação Fiscal CNPJ", "3"},
        {4103, "Pagamento de Débito Empresas em Geral CNPJ", "3"},
        {4316, "Pagamento de Parcelamento Empresas em Geral CNPJ", "3"},
        {5037, "Contribuição SEST/SENAT CNPJ", "3"},
        {5045, "Contribuição Outras Entidades Terceiros CNPJ", "3"},
        {5053, "Contribuição Salário-Educação CNPJ", "3"},
        {5061, "Contribuição INCRA CNPJ", "3"},
        {5088, "Contribuição SENAI CNPJ", "3"},
        {5096, "Contribuição SESI CNPJ", "3"},
        {5100, "Contribuição SENAC CNPJ", "3"},
        {5118, "Contribuição SESC CNPJ", "3"},
        {5126, "Contribuição SEBRAE CNPJ", "3"},
        {5134, "Contribuição SENAR CNPJ", "3"},
        {6408, "Pagamento de Dívida Ativa Débito CNPJ (Preenchimento exclusivo pelo INSS)", "3"},
        {2208, "Empresas em Geral CEI", "6"},
        {2216, "Empresas em Geral Reclamatória Trabalhista CEI", "6"},
        {2321, "Entidades Filantrópicas com Isenção Total ou Parcial CEI", "6"},
        {2429, "Órgãos do Poder Público CEI", "6"},
        {2658, "Recolhimento sobre a Comercialização de Produto Rural CEI", "6"},
        {2682, "Contribuição retida sobre a NF/Fatura da Empresa Prestadora de Serviço CEI", "6"},
        {2704, "Produtor Rural Pessoa Física CEI", "6"},
        {2712, "Produtor Rural Pessoa Física Reclamatória Trabalhista CEI", "6"},
        {2801, "Obra de Construção Civil Pessoa Física CEI", "6"},
        {2810, "Obra de Construção Civil Pessoa Física Reclamatória Trabalhista CEI", "6"},
        {3107, "Recolhimento de Ação Fiscal CEI", "6"},
        {6432, "Pagamento de Dívida Ativa Débito CEI (Preenchimento exclusivo pelo INSS)", "6"},
        {1007, "Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
        {1104, "Contribuinte Individual - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
        {1120, "Contribuinte Individual - Recolhimento Mensal com dedução de 45% - NIT/PIS/PASEP", "7"},
        {1147, "Contribuinte Individual - Recolhimento Trimestral com dedução de 45% - NIT/PIS/PASEP", "7"},
        {1406, "Segurado Facultativo - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
        {1457, "Segurado Facultativo - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
        {1503, "Segurado Especial - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
        {1554, "Segurado Especial - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
        {1600, "Empregado Doméstico - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
        {1651, "Empregado Doméstico - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
        {1708, "Reclamatória Trabalhista - NIT/PIS/PASEP", "7"},
        {6467, "Pagamento de Dívida Ativa Débito - NIT/PIS/PASEP (Preenchimento exclusivo pelo INSS)", "7"},
        {6459, "Pagamento de Dívida Ativa Débito - NB (Preenchimento exclusivo pelo INSS)", "8"},
        {9008, "Devolução de Benefício NB (Preenchimento exclusivo pelo INSS)", "8"},
        {9016, "Devolução de Benefício Parcelamento NB (Preenchimento exclusivo pelo INSS)", "8"},
        {4200, "Pagamento de Débito Administrativo Número do Título de Cobrança (Preenchimento exclusivo pelo INSS)", "9"},
        {4308, "Pagamento de Parcelamento Administrativo Número do Título de Cobrança (Preenchimento exclusivo pelo INSS)", "9"},
    };
    return codigos;
}

// The same static-list scheme as CodigosGps. Codes are text because the leading zeros count: "004"
// finds CAMPINAS, while "4" matches no row when dbeFilialCitiBankExit compares it.
const QList<TFilialCitiBank> &FiliaisCitiBank()
{
    static const QList<TFilialCitiBank> filiais = {
        {"001", "SÃO PAULO"},      {"003", "RIO DE JANEIRO"}, {"004", "CAMPINAS"},     {"006", "RECIFE"},
        {"007", "SALVADOR"},       {"008", "BRASILIA"},       {"009", "BELO HORIZONTE"}, {"010", "CURITUBA"},
        {"011", "PORTO ALEGRE"},   {"016", "RIBEIRÃO PRETO"}, {"021", "CAMPO GRANDE"},
    };
    return filiais;
}

// Constant texts only: the lists are the program's own, never typed.
QString SqlTipoDocUnb()
{
    // One SELECT from dual per code, joined later by UNION ALL. The code goes in by its own arg
    // call as a number; the two texts go in together, so the second substitution never rescans the
    // first. Row 2003 becomes SELECT 2003, 'Simples CNPJ', '3', each with its column alias.
    QStringList linhas;
    for (const TCodigoGps &c : CodigosGps())
        linhas << QStringLiteral("SELECT %1 \"Código\", '%2' \"Descrição\", '%3' \"Tipo documento\" FROM dual")
                      .arg(c.codigo)
                      .arg(QString::fromUtf8(c.descricao), QString::fromLatin1(c.tipoDocumento));
    // The outer SELECT lets ORDER BY use the alias and sort the whole union. Column order is a
    // contract with the click handlers: position 1 is the code and position 3 the document type,
    // so a column added in between would shift what they store.
    return QStringLiteral("SELECT /*PRG #6018 */ * FROM (\n") + linhas.join(QStringLiteral("\n UNION ALL ")) +
           QStringLiteral("\n) ORDER BY \"Tipo documento\"");
}

// Builds the branch list as a query too, so that one text serves both the search window and the
// name lookup in dbeFilialCitiBankExit. The aliases "Código" and "Filial" are used there by name
// and must keep their exact spelling and accent.
QString SqlFilialCitiBank()
{
    // The code is quoted here, unlike in SqlTipoDocUnb, so that the database returns "001" and not
    // 1. Apostrophes are ruled out in the branch names for the same reason as in the GPS
    // descriptions.
    QStringList linhas;
    for (const TFilialCitiBank &f : FiliaisCitiBank())
        linhas << QStringLiteral("SELECT '%1' \"Código\", '%2' \"Filial\" FROM dual").arg(QString::fromLatin1(f.codigo), QString::fromUtf8(f.filial));
    return QStringLiteral("SELECT /*PRG #6018 */ * FROM (\n") + linhas.join(QStringLiteral("\n UNION ALL ")) + QStringLiteral("\n)");
}

}  // namespace modalidade

using namespace modalidade;

namespace {

// One bank page's payment code row. aba is matched against AbasBanco() to find the page; the next
// three become the object names of the widgets linhaCodigo creates, by which later lookups reach
// them.
struct TCodigoPagamento {
    const char *aba;
    const char *edit;
    const char *botao;
    const char *descricao;
    bool hsbc;  // the HSBC credit sheet: no message, F3 always
};

// Renaming an edit here needs care: "DBEdit11" is also compared literally in
// PesquisaCodigoPagamento to pick the exit handler. A row whose aba is not in AbasBanco() is
// skipped by montaTributos without a message.
const TCodigoPagamento codigosPagamento[] = {
    {"TabItau", "dbtCodigoPagamentoItau", "psqCodigoPagamentoItau", "lblCodigoPagamentoItau", false},
    {"TabBradescoCNAB240", "dbtCodigoPagamentoBradesco", "psqCodigoPagamentoBradesco", "DBText22", false},
    {"tabBanrisul", "edtBanrisulTributoCodPagamento", "btnBanrisulTributoCodPagamento", "ettBanrisulTributoCodPagamento", false},
    {"tabSofisa", "edtSofisaTributoCodPagamento", "btnSofisaTributoCodPagamento", "ettSofisaTributoCodPagamento", false},
    {"TbSSicoob", "Edt_CodigoPagamentoSicoob", "SpBCodigoPagamentoSicoob", "DBText25", false},
    {"TabHSBC", "DBEdit11", "SpeedButton9", "DBText4", true},
};

// True while the record can take field values, in edit or insert state. A null dataset counts as
// not editing.
bool editando(TDataSet *ds) { return ds && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert); }

// Called before field writes, which a dataset in browse state does not accept. A record already
// being edited or inserted is left in its state. The dataset must not be null, since Edit is
// called on it directly.
void editaSePreciso(TDataSet *ds)
{
    if (!editando(ds))
        ds->Edit();
}

// A labelled edit, its search button and the description beside them, on one line of the page.
void linhaCodigo(QWidget *pai, const TCodigoPagamento &c, const QString &rotulo)
{
    // Everything on the line is a child of linha, and linha of pai, so deleting the line or the
    // page frees it all. pai must already have a layout, because the finished line is appended to
    // it.
    auto *linha = new QWidget(pai);
    auto *h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new TLabel(linha, rotulo));
    auto *e = new TDBEdit(linha);
    e->setObjectName(QString::fromLatin1(c.edit));
    // The rows of all pages bind to the same two columns, so a code typed on one page is the
    // record's code on the others as well.
    e->SetDataField(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"));
    h->addWidget(e);
    auto *b = new TSpeedButton(linha, QStringLiteral("..."));
    b->setObjectName(QString::fromLatin1(c.botao));
    h->addWidget(b);
    auto *d = new TDBText(linha);
    d->setObjectName(QString::fromLatin1(c.descricao));
    d->SetDataField(QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS"));
    // The stretch factor gives the spare width to the description, keeping the edit and its button
    // together on the left.
    h->addWidget(d, 1);
    pai->layout()->addWidget(linha);
}

}  // namespace

// Adds the code, search and branch controls to the pages and wires their handlers. The two SQL
// texts are stored first because the search clicks and the branch lookup read these members later.
// The pages must exist by now: a control or page not found makes its part be skipped.
void TF_Titulo_Pagar_Detalhe_Modalidade::montaTributos()
{
    SQL_TipoDocUnb = SqlTipoDocUnb();
    SQL_FilialCitiBank = SqlFilialCitiBank();
    for (const TCodigoPagamento &c : codigosPagamento) {
        const TAbaBanco *aba = nullptr;
        for (const TAbaBanco &a : AbasBanco())
            if (a.aba == QLatin1String(c.aba))
                aba = &a;
        if (!aba)
            continue;
        // The tribute group's own code edit gives way to the named one.
        const QString doGrupo = QStringLiteral("dbeCODIGO_PARAMETRO_PAG_INSS") + aba->sufixo;
        // The usual place for the row: the credit page when hsbc is set, otherwise the tribute
        // page. It is replaced below if the tribute group already shows its own code edit.
        QWidget *pagina = Controle(NomePagina(*aba, c.hsbc ? Pagina::Credito : Pagina::Tributo));
        if (auto *velho = Controle<TDBEdit>(doGrupo)) {
            // The edit's parent is its line and the grandparent is the page. The page must be
            // taken before the delete, which destroys the line together with velho and whatever
            // else sits on it.
            pagina = velho->parentWidget()->parentWidget();
            delete velho->parentWidget();
        }
        // Skips the row when there is no page to hold it or when an edit of that name already
        // exists, so a repeated call does not add a second line.
        if (!pagina || Controle(QString::fromLatin1(c.edit)))
            continue;
        linhaCodigo(pagina, c, c.hsbc ? QStringLiteral("Código Pagamento INSS") : QStringLiteral("Código Pagamento"));
        auto *edit = Controle<TDBEdit>(QString::fromLatin1(c.edit));
        auto *botao = Controle<TSpeedButton>(QString::fromLatin1(c.botao));
        const bool hsbc = c.hsbc;
        // Both handlers look the code up in the same table. They differ on an unknown code:
        // CodigoPagamentoExit shows a message, DBEdit11Exit just blanks the description and the
        // id.
        edit->OnExit = [this, hsbc](QObject *) { hsbc ? DBEdit11Exit() : CodigoPagamentoExit(); };
        edit->OnKeyDown = [botao, hsbc](QObject *, int &key, Qt::KeyboardModifiers) {
            // F3 acts as a press of the search button. Setting key to 0 marks the key as consumed.
            // Outside the hsbc row, a disabled or hidden button also turns F3 off, so the shortcut
            // cannot get round a locked page.
            if (key == VK_F3 && (hsbc || (botao->isEnabled() && botao->isVisible()))) {
                key = 0;
                botao->Click();
            }
        };
        const QString nomeEdit = QString::fromLatin1(c.edit);
        // The edit's name travels with the click: PesquisaCodigoPagamento uses it to set the focus
        // and to choose which exit handler fills in the description.
        botao->OnClick = [this, nomeEdit](QObject *) { PesquisaCodigoPagamento(nomeEdit); };
    }
    // Unibanco: the GPS code and the document type, both picked from the GPS list.
    if (QWidget *trib = Controle(QStringLiteral("TabTributoUnb"))) {
        // Each tuple gives edit name, button name, column and label. std::tuple is spelled out so
        // that the literals decay to const char pointers and both entries have one type, which the
        // braced list requires.
        for (const auto &[e, b, campo, rotulo] : {std::tuple{"dbeCodReceitaUnb", "psqCodPagGPSUnb", "CODIGO_RECEITA_TRIBUTO", "Código Receita (Tributo)"},
                                                   std::tuple{"dbeTipoDocUnb", "psqTipoDocUnb", "TIPO_DOCUMENTO", "Tipo Documento"}}) {
            if (Controle(QString::fromLatin1(e)))
                continue;
            auto *linha = new QWidget(trib);
            auto *h = new QHBoxLayout(linha);
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(new TLabel(linha, QString::fromUtf8(rotulo)));
            auto *edit = new TDBEdit(linha);
            edit->setObjectName(QString::fromLatin1(e));
            edit->SetDataField(QString::fromLatin1(campo));
            edit->SetCharCase(TEditCharCase::ecUpperCase);
            h->addWidget(edit);
            // The button may already be on the page. In that case it is reused, and addWidget
            // moves it into the new line; otherwise one is created under the same name.
            auto *botao = Controle<TSpeedButton>(QString::fromLatin1(b));
            if (!botao) {
                botao = new TSpeedButton(linha, QStringLiteral("..."));
                botao->setObjectName(QString::fromLatin1(b));
            }
            h->addWidget(botao);
            trib->layout()->addWidget(linha);
            edit->OnKeyDown = [botao](QObject *, int &key, Qt::KeyboardModifiers) {
                if (key == VK_F3 && botao->isVisible()) {
                    key = 0;
                    botao->Click();
                }
            };
        }
        // Set after the loop so that the clicks are bound even when the loop skipped a line
        // because its edit was already there. Both buttons must exist at this point, as the
        // lookups are used unchecked.
        Controle<TSpeedButton>(QStringLiteral("psqCodPagGPSUnb"))->OnClick = [this](QObject *) { psqCodPagGPSUnbClick(); };
        Controle<TSpeedButton>(QStringLiteral("psqTipoDocUnb"))->OnClick = [this](QObject *) { psqTipoDocUnbClick(); };
    }
    // Citibank: the branch with its name beside it.
    if (auto *filial = Controle<TDBEdit>(QStringLiteral("dbeFilialCitiBank"))) {
        QWidget *pai = filial->parentWidget();
        auto *botao = new TSpeedButton(pai, QStringLiteral("..."));
        botao->setObjectName(QStringLiteral("psqFilialCitiBank"));
        pai->layout()->addWidget(botao);
        auto *rotulo = new TLabel(pai);
        // dbeFilialCitiBankExit finds the label by this name to show the branch; without it that
        // handler returns at once.
        rotulo->setObjectName(QStringLiteral("lblFilialCitiBank"));
        pai->layout()->addWidget(rotulo);
        filial->OnExit = [this](QObject *) { dbeFilialCitiBankExit(); };
        filial->OnKeyDown = [botao](QObject *, int &key, Qt::KeyboardModifiers) {
            if (key == VK_F3) {
                key = 0;
                botao->Click();
            }
        };
        botao->OnClick = [this](QObject *) { psqFilialCitiBankClick(); };
    }
    // Field defaults.
    for (const char *sufixo : {"Pagfor", "Sofisa", "Banrisul", "Safra", "HSBC"})
        if (auto *e = Controle<TDBEdit>(QStringLiteral("dbeRazaoFavorecido") + QString::fromLatin1(sufixo)))
            e->OnExit = [this](QObject *) { RazaoSocialFavorecidoExit(); };
    // Leaving this field does not touch the favoured party's data: DBEdit5Exit fills in
    // FINALIDADE_DOC if it is still null.
    if (auto *e = Controle<TDBEdit>(QStringLiteral("dbeCnpjFavorecidoHSBC")))
        e->OnExit = [this](QObject *) { DBEdit5Exit(); };
}

// Turns the typed payment code into the id and description stored on the record. It runs on
// leaving the edit and is also called directly by PesquisaCodigoPagamento after a pick. A null or
// zero code ends it with no query and no message.
void TF_Titulo_Pagar_Detalhe_Modalidade::CodigoPagamentoExit()
{
    TDataSet *ds = MainTable;
    TField *codigo = ds->FieldByName(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"));
    if (codigo->IsNull() || codigo->AsInteger() == 0)
        return;
    try {
        auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #6018 */ ID_PARAMETRO_PAGAMENTO_INSS, DESCRICAO   FROM NOVRA_RH.PARAMETRO_PAGAMENTO_INSS  WHERE CODIGO = :CODIGO_PARAMETRO_PAG_INSS"));
        q->ParamByName(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"))->SetAsInteger(codigo->AsInteger());
        q->Open();
        // Edit state is entered after the query has opened, so a failed lookup jumps to the catch
        // without having put the record into editing.
        editaSePreciso(ds);
        if (!q->IsEmpty()) {
            ds->FieldByName(QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS"))->SetValue(q->FieldByName(QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS"))->Value());
            ds->FieldByName(QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS"))->SetAsString(q->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
            return;
        }
        // For an unknown code the user is told, then id and description are cleared together, so
        // neither is left over from an earlier code. The typed code itself stays.
        MessageBox(QStringLiteral("Atenção! \rCódigo de Pagamento não localizado!"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        ds->FieldByName(QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS"))->Clear();
        ds->FieldByName(QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS"))->Clear();
    } catch (const EDatabaseError &) {
        // The code stays as typed; the lookup is a convenience.
    }
}

// The silent variant of CodigoPagamentoExit for the hsbc row: the same table and null or zero
// check, but an unknown code brings no message and a database error leaves the fields as they
// were.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit11Exit()
{
    TDataSet *ds = MainTable;
    TField *codigo = ds->FieldByName(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"));
    if (codigo->IsNull() || codigo->AsInteger() == 0)
        return;
    try {
        auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #6018 */ ID_PARAMETRO_PAGAMENTO_INSS, DESCRICAO FROM NOVRA_RH.PARAMETRO_PAGAMENTO_INSS WHERE CODIGO = :codigo"));
        q->ParamByName(QStringLiteral("codigo"))->SetAsInteger(codigo->AsInteger());
        q->Open();
        editaSePreciso(ds);
        ds->FieldByName(QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS"))->SetAsString(q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
        // An unknown code also loses the id, so that it never disagrees with the description.
        ds->FieldByName(QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS"))->SetValue(q->IsEmpty() ? QVariant() : q->FieldByName(QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS"))->Value());
    } catch (const EDatabaseError &) {
    }
}

// Lets the user search payment codes by words of the description and stores the chosen code, then
// runs the matching lookup for its id and description.
void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaCodigoPagamento(const QString &edit)
{
    if (QWidget *e = Controle(edit))
        e->setFocus();
    // F_PesquisaGlobal is shared by the searches here, so the query text, ResultField and
    // WordSearch are all set again before each Open; a value left out would carry over from the
    // previous search.
    F_PesquisaGlobal->Query->Close();
    // LIKE tests the whole description, while the list shows its first 250 characters. The
    // :WordSearch parameter goes with WordSearch = true below; the fixed lists in pesquisaLista
    // have no such parameter and set it to false.
    F_PesquisaGlobal->Query->SQL.SetText(QStringLiteral("SELECT /*PRG #6018 */ CODIGO \"Código\", SUBSTR(DESCRICAO, 1, 250) \"Descrição\"\n"
                                                        "  FROM NOVRA_RH.PARAMETRO_PAGAMENTO_INSS\n WHERE DESCRICAO LIKE :WordSearch"));
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant r = F_PesquisaGlobal->Open();
    // An invalid, null or empty result means nothing was picked, and the record is left untouched,
    // not even put into edit state.
    if (!r.isValid() || r.isNull() || r.toString().isEmpty())
        return;
    TDataSet *ds = MainTable;
    editaSePreciso(ds);
    ds->FieldByName(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"))->SetAsFloat(r.toDouble());
    // Writing the column from code does not leave the edit, so the exit handler is called by hand.
    // The code must be stored first, because the handler reads it from the dataset.
    edit == QLatin1String("DBEdit11") ? DBEdit11Exit() : CodigoPagamentoExit();
}

// Common search over a fixed list: opens sql, takes the value at position coluna (counted from 1)
// and writes it as text to the column destino. edit just receives the focus. Nothing picked means
// nothing written.
void TF_Titulo_Pagar_Detalhe_Modalidade::pesquisaLista(const QString &sql, int coluna, const char *destino, const char *edit)
{
    if (QWidget *e = Controle(QString::fromLatin1(edit)))
        e->setFocus();
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL.SetText(sql);
    F_PesquisaGlobal->ResultField = coluna;
    F_PesquisaGlobal->WordSearch = false;  // the whole list at once
    const QVariant r = F_PesquisaGlobal->Open();
    if (!r.isValid() || r.isNull() || r.toString().isEmpty())
        return;
    TDataSet *ds = MainTable;
    editaSePreciso(ds);
    ds->FieldByName(QString::fromLatin1(destino))->SetAsString(r.toString());
}

// This search and the next share one list but return different columns. Picking the row of 2003
// stores "2003" here and "3" in psqTipoDocUnbClick; neither fills the other's field.
void TF_Titulo_Pagar_Detalhe_Modalidade::psqCodPagGPSUnbClick() { pesquisaLista(SQL_TipoDocUnb, 1, "CODIGO_RECEITA_TRIBUTO", "dbeCodReceitaUnb"); }
void TF_Titulo_Pagar_Detalhe_Modalidade::psqTipoDocUnbClick() { pesquisaLista(SQL_TipoDocUnb, 3, "TIPO_DOCUMENTO", "dbeTipoDocUnb"); }
// The branch name is not refreshed by the pick itself. The focus has been put on
// dbeFilialCitiBank, and the label follows when that edit is left.
void TF_Titulo_Pagar_Detalhe_Modalidade::psqFilialCitiBankClick() { pesquisaLista(SQL_FilialCitiBank, 1, "CODIGO_FILIAL", "dbeFilialCitiBank"); }

// Shows the branch name beside its code. An inactive dataset is treated like an empty code, and
// both blank the label.
void TF_Titulo_Pagar_Detalhe_Modalidade::dbeFilialCitiBankExit()
{
    auto *rotulo = Controle<TLabel>(QStringLiteral("lblFilialCitiBank"));
    if (!rotulo)
        return;
    TDataSet *ds = MainTable;
    const QString codigo = ds && ds->Active() ? ds->FieldByName(QStringLiteral("CODIGO_FILIAL"))->AsString() : QString();
    if (codigo.isEmpty()) {
        rotulo->SetCaption(QString());
        return;
    }
    // The stored list is wrapped as a subquery and filtered by the code as a bound parameter, so
    // "004" yields CAMPINAS and a code not in the list yields a blank label. montaTributos must
    // have filled SQL_FilialCitiBank before.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #6018 */ * FROM (") + SQL_FilialCitiBank + QStringLiteral(") WHERE \"Código\" = :codigo_filial"));
    q->ParamByName(QStringLiteral("codigo_filial"))->SetAsString(codigo);
    q->Open();
    rotulo->SetCaption(q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("Filial"))->AsString());
}

// With a name present, writes "F" as the person type over whatever the column holds; an empty name
// changes nothing and does not start an edit.
void TF_Titulo_Pagar_Detalhe_Modalidade::RazaoSocialFavorecidoExit()
{
    TDataSet *ds = MainTable;
    if (ds->FieldByName(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"))->AsString().isEmpty())
        return;
    editaSePreciso(ds);
    ds->FieldByName(QStringLiteral("TIPO_PESSOA_FAVORECIDO"))->SetAsString(QStringLiteral("F"));
}

// Gives FINALIDADE_DOC its default of 20 only while the column is null. A purpose already chosen
// is kept, and so is a stored zero, which is not null.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit5Exit()
{
    TDataSet *ds = MainTable;
    if (!ds->FieldByName(QStringLiteral("FINALIDADE_DOC"))->IsNull())
        return;
    editaSePreciso(ds);
    ds->FieldByName(QStringLiteral("FINALIDADE_DOC"))->SetAsInteger(20);
}
