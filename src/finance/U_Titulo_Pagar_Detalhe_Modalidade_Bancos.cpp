// The tabs whose payment forms come from the database by bank: which page a code shows and
// which columns a new row of that code starts with. The mapping runs first, the preparing second.
// Safra, Sofisa, Sicoob and the favoured defaults still leave the row as it is.
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/U_Titulo_Pagar.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"

using namespace modalidade;

void TF_Titulo_Pagar_Detalhe_Modalidade::MapeiaModalidadeSafra() {}
void TF_Titulo_Pagar_Detalhe_Modalidade::PreparaCamposSafra() {}
void TF_Titulo_Pagar_Detalhe_Modalidade::MapeiaModalidadeSofisa() {}
void TF_Titulo_Pagar_Detalhe_Modalidade::PreparaCamposSofisa() {}
void TF_Titulo_Pagar_Detalhe_Modalidade::MapeiaModalidadeSicoob() {}
void TF_Titulo_Pagar_Detalhe_Modalidade::PreparaCamposSicoob() {}
void TF_Titulo_Pagar_Detalhe_Modalidade::PadroesFavorecido() {}

// --- Banrisul: payment forms from the database --------------------------------------------------

namespace {

bool noGrupo(const char *lista, const QString &codigo) { return !codigo.isEmpty() && QString::fromLatin1(lista).contains(codigo); }
bool emEdicao(TDataSet *ds) { return ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert; }
void limpa(TDataSet *ds, const QStringList &colunas)
{
    for (const QString &c : colunas)
        ds->FieldByName(c)->Clear();
}

// Column groups that belong to one group of payment forms each.
const QStringList cBoleto = {"CODIGO_BARRA_BOLETO", "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2", "LINHA_DIGITAVEL_BLOCO3",
                             "LINHA_DIGITAVEL_BLOCO4", "DATA_VENCIMENTO_BOLETO", "DATA_PAGAMENTO_BOLETO"};
const QStringList cFgts = {"ID_FGTS", "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL"};
const QStringList cTributo = {"CODIGO_RECEITA_TRIBUTO", "NUMERO_REFERENCIA_TRIBUTO", "TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE", "NOME_CONTRIBUINTE",
                              "EXERCICIO", "VALOR_OUTRAS_ENTIDADES", "CODIGO_PARAMETRO_PAG_INSS", "DESCRICAO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"};
const QStringList cCredito = {"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED", "INDICATIVO_FORMA_PAGAMENTO"};
const QStringList cConta = {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                            "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"};
void vazioPoe(TDataSet *ds, const char *coluna, const char *valor)
{
    TField *f = ds->FieldByName(QString::fromLatin1(coluna));
    if (f->AsString().trimmed().isEmpty())
        f->SetAsString(QString::fromLatin1(valor));
}

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::MapeiaModalidadeBanrisul()
{
    TDataSet *ds = MainTable;
    const QString codigo = ds->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->AsString();
    const TAbaBanco *aba = AbaDoBanco(41, leiaute_pagfor);
    auto *pc = Controle<TPageControl>(QStringLiteral("pgcBanrisulTipoDocumentos"));
    if (!aba || !pc)
        return;
    pc->setVisible(false);
    for (const TPaginaAba &p : aba->paginas)
        if (auto *t = Controle<TTabSheet>(p.nome))
            t->SetTabVisible(false);
    if (QWidget *fav = Controle(QStringLiteral("PnlBanrisulFavorecido")))
        fav->setVisible(true);
    if (ds->State() == TDataSetState::dsInsert)
        limpa(ds, QStringList{"CODIGO_COMPENSACAO", "TIPO_CHAVE"});
    auto mostra = [&](const char *pagina) {
        pc->setVisible(true);
        mostraPagina(*aba, QString::fromLatin1(pagina), false);
    };
    auto *camara = Controle(QStringLiteral("rgpBanrisulCamaraCompensacao"));
    if (noGrupo("01, 03, 05, 10, 41, 43, 45", codigo)) {
        mostra("tabBanrisulContaCorrente");
        camara->setEnabled(true);
        for (const char *nome : {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"})
            if (QWidget *w = Controle(QString::fromLatin1(nome)))
                w->setEnabled(false);
        auto *chave = Controle<TDBEdit>(QStringLiteral("edt_Banrisul_chave_pix"));
        HabilitaCampo(chave, false);
        chave->SetReadOnly(true);
        for (const char *nome : {"edtBanrisulBancoFornecedor", "dbAgFornBanrisul", "dbDigAgFornBanrisul", "dbCcFornBanrisul", "dbDigCcFornBanrisul"})
            if (QWidget *w = Controle(QString::fromLatin1(nome)))
                HabilitaCampo(w, true);
        if (QWidget *b = Controle(QStringLiteral("btnBanrisulBancoFornecedor")))
            b->setEnabled(true);
        if (ds->FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))->AsFloat() > 0)
            BancoCreditoExit(QStringLiteral("edtBanrisulBancoFornecedor"));
        camara->setEnabled(!noGrupo("03, 05, 41, 43, 45", codigo));
        if (noGrupo("01, 03, 05, 41, 43", codigo) && emEdicao(ds)) {
            if (codigo == QLatin1String("03") || codigo == QLatin1String("05"))
                ds->FieldByName(QStringLiteral("CODIGO_COMPENSACAO"))->SetAsString(QStringLiteral("700"));
            else if (codigo == QLatin1String("41") || codigo == QLatin1String("43"))
                ds->FieldByName(QStringLiteral("CODIGO_COMPENSACAO"))->SetAsString(QStringLiteral("018"));
        }
        if (codigo == QLatin1String("45")) {
            for (const char *nome : {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"})
                if (QWidget *w = Controle(QString::fromLatin1(nome)))
                    w->setEnabled(true);
            HabilitaCampo(chave, true);
            chave->SetReadOnly(false);
            chave->setEnabled(true);
            camara->setEnabled(false);
            if (emEdicao(ds))
                ds->FieldByName(QStringLiteral("CODIGO_COMPENSACAO"))->SetAsString(QStringLiteral("009"));
        }
        ckb_Banrisul_tipo_chave_pixClick();
    } else if (noGrupo("20, 30, 31", codigo)) {
        mostra("tabBanrisulTT");
        CarregaCamposBoleto();
        if (auto *banco = Controle<TDBEdit>(QStringLiteral("edtBanrisulBancoFornecedorTT")); banco && !banco->text().trimmed().isEmpty())
            BancoLiquidacaoExit(QStringLiteral("tabBanrisul"));
    } else if (codigo == QLatin1String("11")) {
        mostra("tabBanrisulContasTributosComCodigoBarras");
        auto *layout = Controle<TCustomRadioGroup>(QStringLiteral("rgpBanrisulTipoLayout"));
        AjustaTipoLayoutContasTributos(!layout || layout->ItemIndex() == 0 ? QStringLiteral("B") : QStringLiteral("L"));
    } else if (noGrupo("16, 17, 18", codigo)) {
        mostra("tabBanrisulTributo");
        const bool referencia = codigo == QLatin1String("16");
        for (const char *nome : {"edtBanrisulTributoCodPagamento", "btnBanrisulTributoCodPagamento", "ettBanrisulTributoCodPagamento"})
            if (QWidget *w = Controle(QString::fromLatin1(nome)))
                w->setVisible(referencia);
        if (QWidget *fav = Controle(QStringLiteral("PnlBanrisulFavorecido")))
            fav->setVisible(false);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PreparaCamposBanrisul()
{
    TDataSet *ds = MainTable;
    if (ds->State() != TDataSetState::dsInsert)
        return;
    const QString codigo = ds->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->AsString();
    ds->FieldByName(QStringLiteral("TIPO_PESSOA_FAVORECIDO"))->SetAsString(QStringLiteral("F"));
    ds->FieldByName(QStringLiteral("TIPO_CONTRIBUINTE"))->SetAsInteger(2);
    if (ds->FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))->AsFloat() == 0)
        ds->FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))->Clear();
    auto *camara = Controle(QStringLiteral("rgpBanrisulCamaraCompensacao"));
    auto esvaziaEtiquetas = [this] {
        for (const char *nome : {"LblBancoFornBanrisul", "LblTipoCodigoBarraBanrisul"})
            if (auto *l = Controle<TLabel>(QString::fromLatin1(nome)))
                l->SetCaption(QString());
    };
    auto esvaziaBarra = [this] {
        if (auto *e = Controle<QLineEdit>(QStringLiteral("edtBanrisulCodBarraTT")))
            e->clear();
    };
    if (noGrupo("01, 03, 10, 41, 43, 45", codigo)) {
        camara->setEnabled(true);
        limpa(ds, cBoleto + cFgts + cTributo + QStringList{"INDICATIVO_FORMA_PAGAMENTO", "VALOR_DOCUMENTO"});
        esvaziaBarra();
        // A row that comes from another group loses that group's barcode type.
        if (!V_ModalidadePagamento.isEmpty() && !noGrupo("01, 10, 03, 41, 43, 45", V_ModalidadePagamento)) {
            limpa(ds, QStringList{"ID_TIPO_CODBAR"});
            esvaziaEtiquetas();
        }
        Q_Grid->Close();
        vazioPoe(ds, "FINALIDADE_TED", "5");
        vazioPoe(ds, "FINALIDADE_DOC", "20");
        vazioPoe(ds, "COMP_TIPO_SERVICO", "01");
        vazioPoe(ds, "INDICATIVO_FORMA_PAGAMENTO", "01");
        if (noGrupo("03, 41, 43, 10", codigo)) {
            camara->setEnabled(false);
            ds->FieldByName(QStringLiteral("CODIGO_COMPENSACAO"))->SetAsString(codigo == QLatin1String("03") ? QStringLiteral("700") : QStringLiteral("018"));
        } else {
            limpa(ds, QStringList{"CODIGO_COMPENSACAO"});
        }
        V_ModalidadePagamento = codigo;
        if (codigo == QLatin1String("45")) {
            ds->FieldByName(QStringLiteral("CODIGO_COMPENSACAO"))->SetAsString(QStringLiteral("009"));
            auto *tipo = Controle<TCustomRadioGroup>(QStringLiteral("ckb_Banrisul_tipo_chave_pix"));
            if (!tipo || tipo->ItemIndex() < 4)
                limpa(ds, cConta + QStringList{"TIPO_CHAVE", "CHAVE_PIX"});
            limpa(ds, QStringList{"PIX_QRCODE", "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2", "LINHA_DIGITAVEL_BLOCO3", "LINHA_DIGITAVEL_BLOCO4",
                       "DATA_VENCIMENTO_BOLETO", "DATA_PAGAMENTO_BOLETO"});
            const QVariant fornecedor = F_Titulo_Pagar && F_Titulo_Pagar->Q_TituloPagar->Active()
                                            ? F_Titulo_Pagar->Q_TituloPagar->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value()
                                            : QVariant();
            for (const char *coluna : {"CHAVE_PIX", "TIPO_CHAVE"})
                if (ds->FieldByName(QString::fromLatin1(coluna))->AsString().isEmpty() && fornecedor.isValid() && !fornecedor.isNull())
                    ds->FieldByName(QString::fromLatin1(coluna))->SetValue(
                        BuscaValor(QStringLiteral("NOVRA_MAT.Fornecedor"), QString::fromLatin1(coluna), QStringLiteral("Codigo_Fornecedor"), QString(), fornecedor));
            ckb_Banrisul_tipo_chave_pixClick();
        }
    } else if (noGrupo("20, 30, 31", codigo)) {
        limpa(ds, cCredito + cFgts + cTributo + cBoleto);
        ds->FieldByName(QStringLiteral("FINALIDADE_DOC"))->SetAsString(QStringLiteral("3"));
        V_ModalidadePagamento = codigo;
    } else if (noGrupo("16, 17, 18", codigo)) {
        limpa(ds, cCredito + cBoleto + QStringList{"ID_TIPO_CODBAR", "VALOR_DOCUMENTO"});
        esvaziaBarra();
        esvaziaEtiquetas();
        Q_Grid->Close();
        if (codigo != QLatin1String("16"))
            limpa(ds, QStringList{"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS", "DESCRICAO_PARAMETRO_PAG_INSS"});
        ds->FieldByName(QStringLiteral("FINALIDADE_DOC"))->SetAsString(QStringLiteral("3"));
        V_ModalidadePagamento = codigo;
    }
}
