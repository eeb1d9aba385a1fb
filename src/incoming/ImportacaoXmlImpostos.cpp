// The tax groups of a received NF-e item or CT-e, read into the import form's tax texts, and the
// three entry tax rules applied to one grid row.
#include "db/DatabaseError.h"
#include "incoming/CamposNota.h"
#include "incoming/ImportacaoXmlComum.h"
#include "incoming/RegrasImpostoEntrada.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

#include <QLocale>

#include <vector>

namespace {

using nota_entrada::campo;

// A document's number text (a point as decimal separator) into a number field.
void atribuiTexto(TDataSet *ds, const char *nome, const QString &t)
{
    campo(ds, nome)->SetAsFloat(importacao_xml::ValorDoXml(t));
}

// The rules get the state of the form at the moment of the call. The items go in as the dataset
// itself, so a rule works on the row that is current there, and the caller must have placed the
// grid on the row to change. The struct is built anew for each rule, so a category or date changed
// in between is seen by the next one.
importacao_xml::ContextoRegras contexto(const TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo *f)
{
    importacao_xml::ContextoRegras c;
    c.itens = f->RxMemoryData;
    c.categoria = f->q_CategoriaEntrada;
    // A category that is empty or not a number becomes 0 here, without an error.
    c.seqCategoria = f->SeqCategoriaEntrada().toInt();
    c.uf = f->UF;
    c.ufEmpresa = f->UfEmpresa;
    c.natureza = f->NaturezaEstabelecimento;
    c.enquadramentoCliente = f->EnquadramentoCliente;
    c.enquadramentoFornecedor = f->EnquadramentoFornecedor;
    c.enquadramentoClienteDescricao = f->EnquadramentoClienteDescricao;
    c.enquadramentoFornecedorDescricao = f->EnquadramentoFornecedorDescricao;
    c.idEntidade = f->IdEntidade;
    c.idClassificacaoFiscal = f->IdClassificacaoFiscal;
    c.data = f->edt_Data->DateTime();
    c.dataTexto = f->edt_Data->text();
    c.remetente = f->L_Remetente->Caption();
    return c;
}

}  // namespace

// The output parameters carry the names of form members, AliquotaICMSST and BaseICMSST among them.
// Inside this method the names mean the parameters, so a caller that wants the members filled has
// to pass them.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::leImpostoICMSNFe(const IXMLNode &ICMS, QString &AliquotaICMS, QString &AliquotaICMSST,
                                                                QString &BaseICMS, QString &BaseICMSST, QString &ValorICMS, QString &ValorICMSST,
                                                                QString &AliquotaICMSReducao, QString &AliquotaICMSReducaoST, QString &CST)
{
    importacao_xml::LeImpostoICMSNFe(ICMS, AliquotaICMS, AliquotaICMSST, BaseICMS, BaseICMSST, ValorICMS, ValorICMSST, AliquotaICMSReducao,
                                     AliquotaICMSReducaoST, CST);
}

// Unlike the NF-e reading, this one has no outputs for the reduction rates, so those texts keep
// whatever they held before the call.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::leImpostoICMSCTe(const IXMLNode &imp, QString &AliquotaICMS, QString &AliquotaICMSST,
                                                                QString &BaseICMS, QString &BaseICMSST, QString &ValorICMS, QString &ValorICMSST,
                                                                QString &CST)
{
    importacao_xml::LeImpostoICMSCTe(imp, AliquotaICMS, AliquotaICMSST, BaseICMS, BaseICMSST, ValorICMS, ValorICMSST, CST);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::leImpostoIPI(const IXMLNode &IPI, QString &AliquotaIPI, QString &BaseIPI, QString &ValorIPI,
                                                            QString &CST)
{
    importacao_xml::LeImpostoIPI(IPI, AliquotaIPI, BaseIPI, ValorIPI, CST);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::leImpostoCOFINS(const IXMLNode &COFINS, QString &AliquotaCOFINS, QString &BaseCOFINS,
                                                               QString &ValorCOFINS, QString &CST)
{
    importacao_xml::LeImpostoCOFINS(COFINS, AliquotaCOFINS, BaseCOFINS, ValorCOFINS, CST);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::leImpostoPIS(const IXMLNode &PIS, QString &AliquotaPIS, QString &BasePIS, QString &ValorPIS,
                                                            QString &CST)
{
    importacao_xml::LeImpostoPIS(PIS, AliquotaPIS, BasePIS, ValorPIS, CST);
}

// The lambda receives the columns of the rule as a list and adds what this form alone stores. It
// finds them by position, 11 and 25, so the order of the columns in the rule's query must not
// change without it. A list that is too short gives an invalid value there, not an assertion.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AplicaRegraImpostoICMS()
{
    importacao_xml::AplicaRegraICMS(contexto(this), [this](const QVariantList &r) {
        TDataSet *d = RxMemoryData;
        importacao_xml::AtribuiRegra(d, "ReducaoIcms", r.value(11));
        importacao_xml::AtribuiRegra(d, "FORMATO_ICMS_ST_RETIDO", r.value(25));
        // For other document types the retained ST fields of the row are left as they are.
        if (TipoDocumento == QLatin1String("NFe")) {
            const std::pair<const char *, const QString *> st[] = {{"ALIQUOTA_ICMS_ST_RETIDO", &AliquotaICMSST},
                                                                   {"BASE_CALCULO_ICMS_ST_RETIDO", &BaseICMSST},
                                                                   {"ALIQUOTA_RED_ICMS_ST_RETIDO", &AliquotaICMSReducaoST},
                                                                   {"VALOR_ICMS_ST_RETIDO", &ValorICMSST}};
            // An empty text means the document gave no value, and the field keeps its content. A
            // text of "0.00" is not empty and does overwrite it with zero.
            for (const auto &[nome, valor] : st)
                if (!valor->isEmpty())
                    atribuiTexto(d, nome, *valor);
        }
    });
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AplicaRegraImpostoIPI() { importacao_xml::AplicaRegraIPI(contexto(this)); }

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AplicaRegraImpostoPISCOFINS()
{
    importacao_xml::AplicaRegraPISCOFINS(contexto(this));
    // Reached only when the rule was applied without an exception.
    btnVisualizaRegrasImpostos->setVisible(true);
}
